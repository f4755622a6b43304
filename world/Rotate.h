#pragma once
// A decoration that spins (range 0 or less) or swings back and forth (period about range / 180
// seconds) about its axis, after all frame updates.
#include "merge/Kinetic.h"
#include "platform/math/Types.h"

namespace Racer {

class Rotate : public Kinetic {
public:
    Platform::Vector3 axis{0, 1, 0};  // degrees per step per axis
    float speed = 1;
    float range = 360;
    Platform::Vector3 init{0, 0, 0};
    float t = 0;

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace Racer
