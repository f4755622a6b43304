#include "race/simulation/DesktopKeys.h"

#include <algorithm>

#include "platform/input/Input.h"

namespace Racer {

using Platform::Input;
using Platform::KeyCode;

void DesktopKeys::Update() {
    // Under an advert the keys drive nothing: the player cannot see the road.
    if (Input::captured()) {
        steer_ = 0;
        accelerate_ = active_ = false;
        return;
    }
    // The axis eases toward the keys and back, so a tap on an arrow steers a little, not fully.
    steer_ = std::clamp(Input::GetAxis("Horizontal"), -1.0f, 1.0f);
    accelerate_ = Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::W);
    active_ = accelerate_ || Input::GetAxisRaw("Horizontal") != 0 || steer_ != 0;
}

// The touch steering is read when asked rather than copied in Update, so the answer never lags a
// frame behind it whatever order the two components run in.
float DesktopKeys::dx() const {
    if (active_ || !touch) return steer_;
    return touch->dx();
}

float DesktopKeys::dy() const {
    if (active_ || !touch) return accelerate_ ? 1.0f : 0.0f;
    return touch->dy();
}

bool DesktopKeys::action() const {
    return touch && !active_ && touch->action();
}

bool DesktopKeys::intent() const {
    // A finger on the screen keeps the car going while an arrow only steers.
    return accelerate_ || (touch && touch->intent());
}

}  // namespace Racer
