/*
 * Gives each part kind its display text, which also goes into object names and logs.
 */
#include "merge/UpgradeType.h"

namespace Racer {

std::string Name(UpgradeType type) {
    switch (type) {
        case UpgradeType::Engine:
            return "Engine";
        case UpgradeType::Wheels:
            return "Wheels";
        case UpgradeType::Body:
            return "Body";
    }
    // Reached when a cast or loaded number matches no enumerator.
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace Racer
