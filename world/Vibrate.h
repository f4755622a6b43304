#pragma once
// A decoration that throbs: its scale swings round the scale it had on creation, y a quarter
// period apart from x and z.
#include "merge/Kinetic.h"
#include "platform/math/Types.h"

namespace Racer {

class Vibrate : public Kinetic {
public:
    float frequency = 1;               // cycles per second
    Platform::Vector3 range{0, 0, 0};  // per-axis amplitude, hundredths of a scale unit
    Platform::Vector3 init{1, 1, 1};
    float phase = 0;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace Racer
