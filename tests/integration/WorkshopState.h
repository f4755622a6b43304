#pragma once
// Everything the workshop saves, read from the live components (not from their records): the
// wallet, the income level, both shop buttons, the car's tiers, each cell's price and
// blueprint, the locks and the progression. Two workshops in the same state compare equal.
#include <string>

namespace Racer::Testing {

struct WorkshopState {
    std::string text;  // one line per item, readable in a failure message
    bool found = false;

    friend bool operator==(const WorkshopState& a, const WorkshopState& b) { return a.text == b.text; }
};

// The state of the workshop scene of the current world.
WorkshopState CaptureWorkshop();

}  // namespace Racer::Testing
