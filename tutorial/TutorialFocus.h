#pragma once
// Keeps a screen marker over a world object: the element sits at the camera's screen point of
// `lock3D`, shifted by `offset` pixels.
#include "platform/math/Types.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"

namespace Racer {

class TutorialFocus : public Platform::Behaviour {
public:
    Platform::Ref<Platform::GameObject> lock3D;
    // The main camera when not set.
    Platform::Ref<Platform::Camera> cam;
    Platform::Vector2 offset{0, 0};

    void Update() override;
};

}  // namespace Racer
