#include "race/simulation/RunnerInput.h"

#include <algorithm>

#include "ui/MobileInput.h"

namespace Racer {

namespace {
// Pixels over a screen extent, 0 while the screen has no size yet.
float Over(float pixels, float extent) {
    return extent > 0 ? pixels / extent : 0.0f;
}
}  // namespace

void RunnerInput::Start() {
    speed = 0;
}

void RunnerInput::Update() {
    // The factors are per frame: about a tenth of the way to baseSpeed, or a quarter lost.
    if (_intent || autoRun)
        speed = 0.896f * speed + 0.104f * baseSpeed;
    else
        speed = 0.758336f * speed;
    _dy = speed;
    _dx =
        std::clamp(sensitivity * speed * Over(MobileInput::displacement().x, MobileInput::screenSize().x), -1.0f, 1.0f);
    _action = MobileInput::touchUp();
    _intent = MobileInput::touching();
}

}  // namespace Racer
