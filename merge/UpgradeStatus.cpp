/*
 * Maps between an UpgradeType and the matching tier field, and builds the tiers of a given level
 * from the Globals table.
 */
#include "merge/UpgradeStatus.h"

#include <algorithm>

#include "economy/Globals.h"

namespace Racer {

// Only the upper bound is applied: 15 becomes 12, but -1 stays -1. UpgradeSystem::Store is what
// raises negative tiers to 0.
UpgradeStatus::UpgradeStatus(int e, int w, int b)
    : engine(std::min(e, max)), wheels(std::min(w, max)), body(std::min(b, max)) {}

UpgradeStatus UpgradeStatus::ForLevel(int level) {
    // The table's entries are taken in the order engine, wheels, body.
    const auto t = Globals::PowerPerLevel(level);
    return UpgradeStatus(t[0], t[1], t[2]);
}

int UpgradeStatus::operator[](UpgradeType type) const {
    switch (type) {
        case UpgradeType::Engine:
            return engine;
        case UpgradeType::Wheels:
            return wheels;
        case UpgradeType::Body:
            return body;
    }
    return 0;
}

void UpgradeStatus::Set(UpgradeType type, int value) {
    switch (type) {
        case UpgradeType::Engine:
            engine = value;
            break;
        case UpgradeType::Wheels:
            wheels = value;
            break;
        case UpgradeType::Body:
            body = value;
            break;
    }
}

}  // namespace Racer
