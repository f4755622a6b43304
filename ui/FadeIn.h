#pragma once
// A full-screen cover that lifts as a scene starts: its alpha shrinks every frame, faster as
// the scene gets older, and the cover's object is destroyed once it is transparent, at the
// latest one second after the scene loaded.
//
// `duration` must be positive; any other value is reported on creation and read as one second
// (the cover lifts on the same curve whatever the duration).
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"

namespace Racer {

class FadeIn : public Platform::Behaviour {
public:
    float duration = 1;
    Platform::Ref<Platform::UI::Image> overlay;
    // Seconds of the fade left, and the scene age it was computed at.
    float _left = 0;
    float t = 0;

    void Awake() override;
    void Update() override;
};

}  // namespace Racer
