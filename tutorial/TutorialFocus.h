#pragma once
// Keeps a screen marker over a world object: the element sits at the camera's screen point of
// `lock3D`, shifted by `offset` pixels.
#include "platform/math/Types.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"

class TutorialFocus : public Engine::Behaviour {
public:
    Engine::Ref<Engine::GameObject> lock3D;
    // The main camera when not set.
    Engine::Ref<Engine::Camera> cam;
    Engine::Vector2 offset{0, 0};

    void Update() override;
};
