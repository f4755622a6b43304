#pragma once
// Bends the world away from the camera: feeds the world shaders the bend of its type and the
// camera's offset from the anchor, and culls against a fixed box in front of the camera,
// because the bend shows objects that a straight view would not contain.
#include <cstdint>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"

namespace Platform {
class Camera;
}

namespace Racer {

class Curvature : public Platform::Behaviour {
public:
    enum class CurveType : std::int32_t { Sphere = 1, Cylinder = 2, Paraboloid = 3 };

    Platform::Ref<Platform::Transform> anchor;
    float amount = 0;
    CurveType type = CurveType::Paraboloid;
    Platform::Ref<Platform::Transform> camT;
    Platform::Ref<Platform::Camera> cam;

    void ApplyCurve();
    void SetupCurve();

    void Awake() override { ApplyCurve(); }
    void OnEnable() override { ApplyCurve(); }
    void OnDisable() override { ApplyCurve(); }
    void Update() override;
};

}  // namespace Racer
