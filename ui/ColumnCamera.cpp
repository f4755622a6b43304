/*
 * Fits the camera to the screen's shape by working in tangents of half the view angle. Awake sets
 * only the angle; Apply, run from LateUpdate, recomputes angle and slide from the current screen
 * size and moves the camera by the slide's change since last time.
 */
#include "ui/ColumnCamera.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Screen.h"

namespace Racer {

namespace {
constexpr float kDeg = 3.14159265f / 180.0f;
}

float ColumnCamera::FieldOfViewFor(float designFov, float designAspect, float aspect) {
    // A screen of zero height arrives as aspect 0 and gets the design angle, so nothing divides by
    // zero.
    if (aspect <= 0 || designAspect <= 0 || aspect >= designAspect) return designFov;
    // For 60 degrees designed at 9:16, a 9:20 screen gives 0.577 * 0.5625 / 0.45 = 0.722, about
    // 71.6 degrees.
    const float half = std::tan(designFov * 0.5f * kDeg) * designAspect / aspect;
    return 2.0f * std::atan(half) / kDeg;
}

float ColumnCamera::BottomShiftFor(float designFov, float designAspect, float aspect) {
    // In units of the view's tangent: the screen's half height grows past the design's, and the
    // picture moves down by the difference.
    const float designHalf = std::tan(designFov * 0.5f * kDeg);
    // Same example: 0.722 - 0.577 = 0.144, so a pinDistance of 10 slides the camera 1.44 units.
    const float half = std::tan(FieldOfViewFor(designFov, designAspect, aspect) * 0.5f * kDeg);
    return half - designHalf;
}

void ColumnCamera::Awake() {
    auto* cam = gameObject().GetComponent<Platform::Camera>();
    const Platform::Vector2 s = Platform::Screen::size();
    if (cam) cam->fieldOfView = FieldOfViewFor(fieldOfView, designAspect, s.y > 0 ? s.x / s.y : 0);
}

void ColumnCamera::Apply() {
    auto* cam = gameObject().GetComponent<Platform::Camera>();
    if (!cam) return;
    const Platform::Vector2 s = Platform::Screen::size();
    const float aspect = s.y > 0 ? s.x / s.y : 0;
    cam->fieldOfView = FieldOfViewFor(fieldOfView, designAspect, aspect);
    Platform::Transform& t = transform();
    const Platform::Vector3 slide =
        pinBottom ? t.up() * (BottomShiftFor(fieldOfView, designAspect, aspect) * pinDistance) : Platform::Vector3(0);
    if (slide == applied_) return;
    if (moveBy)
        moveBy(slide - applied_);
    else
        t.SetPosition(t.position() - applied_ + slide);
    applied_ = slide;
}

}  // namespace Racer
