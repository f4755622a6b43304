#pragma once
// The mount clunk: sounds when the mounted tiers change, not for the first tiers it is told
// of (the workshop announces the restored car when it starts, and that is no mounting).
#include <array>
#include <optional>

namespace Racer {

class MountSound {
public:
    // The engine, wheels and body tiers after an upgrade event; true when it clunked.
    bool Heard(const std::array<int, 3>& tiers);

private:
    std::optional<std::array<int, 3>> last_;
};

}  // namespace Racer
