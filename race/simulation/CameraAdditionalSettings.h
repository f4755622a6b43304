#pragma once
// A camera's depth-texture mode, and a far cull distance for the scenery layer.
#include "platform/render/Camera.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"

namespace Racer {

class CameraAdditionalSettings : public Platform::Behaviour {
public:
    // The layer whose objects are culled nearer than the far plane, and the distance.
    static constexpr int kCulledLayer = 9;
    static constexpr float kCullDistance = 300;

    Platform::Ref<Platform::Camera> camera;
    int mode = 0;  // depth-texture mode flags

    void Awake() override;
    void Start() override;
    // Takes the camera of this object and gives it `mode`.
    void Validate();
};

}  // namespace Racer
