#include "race/simulation/KeyboardInput.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/math/Types.h"

namespace Racer {

void KeyboardInput::Update() {
    const float h = std::clamp(Platform::Input::GetAxis("Horizontal"), -1.0f, 1.0f);
    const float v = std::clamp(Platform::Input::GetAxis("Vertical"), -1.0f, 1.0f);
    // The signed angle of (h, v) from (1, 0) is negative when v > 0; the input keeps its opposite.
    constexpr float kDegrees = 57.29578f;
    const float signedAngle = -std::atan2(v, h) * kDegrees;
    angle = -signedAngle;
    const float radians = angle / kDegrees;
    _dx = Platform::Math3D::Lerp(_dx, std::cos(radians) * std::fabs(h), 0.1f);
    _dy = Platform::Math3D::Lerp(_dy, std::sin(radians) * std::fabs(v), 0.1f);
    _action = Platform::Input::GetKey(actionKey);
    _intent = h * v != 0;
}

}  // namespace Racer
