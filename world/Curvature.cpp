/*
 * Publishes the bend to the shaders as global values and widens what the camera culls against.
 * ApplyCurve runs on waking, enabling and disabling, and picks between setting the bend and
 * clearing it by the component's current state; Update then works on the camera that ApplyCurve
 * stored.
 */
#include "world/Curvature.h"

#include "platform/render/Camera.h"
#include "platform/render/Shader.h"
#include "platform/runtime/GameObject.h"

namespace Racer {

using Platform::Shader;

void Curvature::ApplyCurve() {
    Platform::Camera* c = Platform::Camera::main();
    cam = c;
    camT = c ? &c->transform() : nullptr;
    if (enabled() && !destroyPending()) {
        const Platform::Vector3 from = anchor ? anchor->position() : Platform::Vector3(0);
        const Platform::Vector3 at = c ? c->transform().position() : Platform::Vector3(0);
        Shader::SetGlobalVector("_CurveOffset", Platform::Vector4(at - from, 0));
        SetupCurve();
    } else {
        // Global shader values and the culling matrix outlive this component, so they must be put
        // back here.
        if (c) c->ResetCullingMatrix();
        Shader::SetGlobalFloat("_CurveX", 0);
        Shader::SetGlobalFloat("_CurveZ", 0);
    }
}

void Curvature::SetupCurve() {
    switch (type) {
        case CurveType::Sphere:
        case CurveType::Paraboloid:
            Shader::SetGlobalFloat("_CurveX", amount);
            Shader::SetGlobalFloat("_CurveZ", amount);
            break;
        case CurveType::Cylinder:
            Shader::SetGlobalFloat("_CurveX", 0);
            Shader::SetGlobalFloat("_CurveZ", amount);
            break;
    }
}

void Curvature::Update() {
    // Rebuilt each frame from the current view matrix, so that the box follows the camera.
    if (Platform::Camera* c = cam.get())
        c->SetCullingMatrix(Platform::Camera::Orthographic(-99, 99, -999, 999, 0.001f, 120) * c->worldToCameraMatrix());
}

}  // namespace Racer
