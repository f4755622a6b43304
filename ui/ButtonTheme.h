#pragma once
// The caption and tint of one position of a toggle button.
#include <string>

#include "platform/math/Types.h"

namespace Racer {

struct ButtonTheme {
    std::string text;
    Platform::Color tint = Platform::Color::white();
};

}  // namespace Racer
