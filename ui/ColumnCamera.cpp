#include "ui/ColumnCamera.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Screen.h"

namespace Racer {

float ColumnCamera::FieldOfViewFor(float designFov, float designAspect, float aspect) {
    if (aspect <= 0 || designAspect <= 0 || aspect >= designAspect) return designFov;
    constexpr float kDeg = 3.14159265f / 180.0f;
    const float half = std::tan(designFov * 0.5f * kDeg) * designAspect / aspect;
    return 2.0f * std::atan(half) / kDeg;
}

void ColumnCamera::Apply() {
    auto* cam = gameObject().GetComponent<Platform::Camera>();
    if (!cam) return;
    const Platform::Vector2 s = Platform::Screen::size();
    cam->fieldOfView = FieldOfViewFor(fieldOfView, designAspect, s.y > 0 ? s.x / s.y : 0);
}

}  // namespace Racer
