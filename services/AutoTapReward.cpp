/*
 * Polls a repeating timer before the base update and passes each due tap to the linked driver.
 */
#include "services/AutoTapReward.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"

namespace Racer {

void AutoTapReward::Activate() {
    Reward::Activate();
    canTap = Utility::Scheduling::For(false, tapInterval);
    driver = Platform::Link<TapDriver>::Of(Platform::FindObjectOfType<TapDriver>());
}

bool AutoTapReward::OnUpdate() {
    if (_active && canTap.OnUpdate()) {
        // One tap at most per update: a 0.35 s frame gives one, not three.
        canTap.Reset();
        if (driver) driver->OnTap(true);
    }
    return Reward::OnUpdate();
}

}  // namespace Racer
