#include "scenes/Merge/RatePanel.h"

#include "merge/UpgradeSystem.h"
#include "platform/runtime/Ref.h"
#include "race/management/RaceSelect.h"
#include "scenes/Services/RatePopup.h"
#include "services/RateManager.h"
#include "services/ServiceSettings.h"

namespace Racer::Scenes {

RateManager* BuildRatePanel(Platform::Transform& root, UpgradeSystem& upgrades, RaceSelect& race) {
    // Centred a little above the middle, clear of the shop buttons; the shade covers the whole
    // screen, so nothing behind the popup takes a touch while it is up.
    Services::RatePopupPlacement placement;
    placement.position = {0, 120};
    placement.shade = {4000, 4000};
    RateManager* rate = Services::BuildRatePopup(root, ServiceSettings::Load(), placement);

    race.rateUs = rate;
    Platform::Ref<RateManager> ref(rate);
    upgrades.OnUpgrade.Wire([ref](UpgradeSystem& u) {
        if (RateManager* r = ref.get()) r->OnUpgrade(u);
    });
    return rate;
}

}  // namespace Racer::Scenes
