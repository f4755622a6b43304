#pragma once
// The three kinds of car part. The values are saved, so they never change.
#include <cstdint>
#include <string>

namespace Racer {

enum class UpgradeType : std::int32_t { Engine = 0, Wheels = 1, Body = 2 };

// "Engine", "Wheels", "Body"; the number itself for a value outside the three.
std::string Name(UpgradeType type);
// Whether the value is one of the three kinds (a saved record may carry anything).
inline bool IsKnown(UpgradeType type) {
    const auto v = static_cast<std::int32_t>(type);
    return v >= 0 && v <= 2;
}

}  // namespace Racer
