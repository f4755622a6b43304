#pragma once
// The caption and tint of one position of a toggle button.
#include <string>

#include "platform/math/Types.h"

struct ButtonTheme {
    std::string text;
    Engine::Color tint = Engine::Color::white();
};
