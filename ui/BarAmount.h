#pragma once
// The amount a fill bar takes from a written value: clamped to 0..1. A value that is no number
// (a division by zero upstream) is refused, with one warning per bar, so the bar keeps showing
// its last amount.
#include <optional>
#include <string_view>

#include "platform/runtime/Component.h"

namespace Racer {

std::optional<float> BarAmount(float value, const Platform::Component& bar, std::string_view kind, bool& warned);

}  // namespace Racer
