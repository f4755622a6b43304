/*
 * Forwards a blueprint dropped on the car to the linked UpgradeSystem, which picks the mount.
 */
#include "merge/UpgradeDelegate.h"

#include "merge/UpgradeSystem.h"

namespace Racer {

// Empty references are skipped, so positions here can differ from those in the system's own list.
std::vector<Mount*> UpgradeDelegate::mounts() const {
    std::vector<Mount*> out;
    if (UpgradeSystem* s = system.get())
        for (auto& m : s->mounts)
            if (Mount* p = m.get()) out.push_back(p);
    return out;
}

std::optional<Outcome> UpgradeDelegate::Hold(Blueprint* pick) {
    if (!enabled()) return std::nullopt;
    UpgradeSystem* s = system.get();
    return s ? s->Apply(pick) : std::nullopt;
}

}  // namespace Racer
