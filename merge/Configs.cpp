/*
 * Looks up the catalogue of a part kind on the scene's singleton, giving null for an unknown kind
 * or when no instance exists.
 */
#include "merge/Configs.h"

namespace Racer {

Upgrade* Configs::Get(UpgradeType type) {
    if (!IsKnown(type)) return nullptr;
    Configs* c = instance();
    if (!c) return nullptr;
    switch (type) {
        case UpgradeType::Engine:
            return c->engine.get();
        case UpgradeType::Wheels:
            return c->wheels.get();
        case UpgradeType::Body:
            return c->body.get();
    }
    return nullptr;
}

}  // namespace Racer
