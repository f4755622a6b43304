/*
 * Tests for NaN before clamping, because std::clamp would hand a NaN straight through; the caller
 * owns `warned` and must keep it between calls.
 */
#include "ui/BarAmount.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

namespace Racer {

std::optional<float> BarAmount(float value, const Platform::Component& bar, std::string_view kind, bool& warned) {
    if (std::isnan(value)) {
        if (!warned) {
            warned = true;
            Platform::Log::Warning(
                std::string(kind) + " " + bar.gameObject().name + " was given no number; keeping its amount", &bar);
        }
        return std::nullopt;
    }
    // Infinite values end at 0 or 1 without a warning.
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace Racer
