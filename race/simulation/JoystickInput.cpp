#include "race/simulation/JoystickInput.h"

#include <algorithm>

#include "ui/MobileInput.h"

namespace Racer {

namespace {
// Pixels over a screen extent, 0 while the screen has no size yet.
float Over(float pixels, float extent) {
    return extent > 0 ? pixels / extent : 0.0f;
}
}  // namespace

void JoystickInput::Update() {
    const Platform::Vector2 screen = MobileInput::screenSize();
    const Platform::Vector2 d = MobileInput::displacement();
    _dx = std::clamp(sensitivity * Over(d.x, screen.x), -1.0f, 1.0f);
    _dy = std::clamp(sensitivity * Over(d.y, screen.y), -1.0f, 1.0f);
    _action = MobileInput::touchUp();
    _intent = MobileInput::moving();
}

}  // namespace Racer
