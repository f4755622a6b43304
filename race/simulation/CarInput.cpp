#include "race/simulation/CarInput.h"

#include <algorithm>

#include "save/SavedValues.h"
#include "platform/math/Types.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Time.h"
#include "ui/MobileInput.h"
#include "utility/math/FloatExtensions.h"

namespace Racer {

namespace {
// The formulas were tuned at 30 frames a second; without a target the game runs at that pace.
float FrameRateFactor() {
    const int target = Platform::Time::targetFrameRate();
    return (target > 0 ? static_cast<float>(target) : 30.0f) / 30.0f;
}
}  // namespace

void CarInput::Start() {
    sensitivity = _sensitivity * (SavedValues::GetFloat(sensitivityKey, 0) + 0.16f) * FrameRateFactor();
    speed = 0;
    ddx = 0;
}

void CarInput::Update() {
    const float w = MobileInput::screenSize().x;
    const float m = MobileInput::movement().x;
    const float d = MobileInput::displacement().x;
    // A zero-width screen (no display yet) steers nowhere instead of dividing by zero.
    const float invW = w > 0 ? 1.0f / w : 0.0f;
    _dx = std::clamp(sensitivity * (m + 0.05f * (d - m)) * invW, -1.0f, 1.0f);
    time = Utility::Math::Saturate(MobileInput::touchTime() / 5);
    speed = Platform::Math3D::Lerp(speed, _intent ? 1 / (_dx * _dx + 1) : 1.0f, 0.25f);
    _dy = std::clamp(2 * d * invW, -1.0f, 1.0f);
    _action = MobileInput::touchUp();
    _intent = MobileInput::touching();
}

}  // namespace Racer
