/*
 * Builds a scene by hand that puts the player services on one canvas: connection status, timed
 * rewards, the rating popup and advert previews. BuildServices swaps the preference store and
 * moves the tutorial on first, then creates the camera, input, connectivity checker and ads
 * manager, and last the panels that show them. Settings are loaded once and handed both to the
 * service objects and to the panels. The rating popup is only built here; a small behaviour opens
 * it when the scene starts running.
 */
#include "scenes/Services/ServicesScene.h"

#include <memory>

#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Outline.h"
#include "scenes/Services/AdvertPreviews.h"
#include "scenes/Services/ConnectionPanel.h"
#include "scenes/Services/MediationDebugButton.h"
#include "scenes/Services/RatePopup.h"
#include "scenes/Services/RewardsPanel.h"
#include "scenes/Services/ServicesWidgets.h"
#include "services/AdsSettings.h"
#include "services/Connectivity.h"
#include "services/LumenAdsManager.h"
#include "services/ServiceSettings.h"
#include "tutorial/Tutorial.h"
#include "ui/MobileInput.h"
#include "ui/TouchProvider.h"
#include "scenes/Column.h"

namespace Racer {

namespace Scenes {

namespace {

using namespace Platform;
using namespace Platform::UI;

// Offers the rating once the scene runs (the popup's fades need a running frame).
class OfferRating : public Behaviour {
public:
    // Set by BuildServices after the component is added, and read only in Start; if the popup is
    // gone by then, nothing is offered.
    Ref<RateManager> rate;
    void Start() override {
        if (RateManager* r = rate.get()) r->DisplayPopup();
    }
};

}  // namespace

// The store is replaced before the tutorial step is set and the settings are loaded, so whatever
// they keep in preferences goes to memory. Moving this line down could let the step reach the
// player's own store.
void BuildServices() {
    PlayerPrefs::Use(std::make_unique<MemoryPrefsStore>());
    // Past the tutorial: rewards and the rating are offered only then.
    if (Tutorial* t = Tutorial::instance()) t->SetStep(Tutorial::Lesson::Done);

    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    cam->backgroundColor = Color(0.07f, 0.09f, 0.14f, 1);

    GameObject::Create("Input")->AddComponent<MobileInput>();

    const ServiceSettings settings = ServiceSettings::Load();
    auto* checker = GameObject::Create("Connectivity")->AddComponent<Connectivity>();
    // The connection panel below gets the same address, so its caption names the one really
    // pinged.
    checker->IP = settings.pingAddress;

    const AdsSettings ads = AdsSettings::Load();
    auto* manager = GameObject::Create("Ads")->AddComponent<LumenAdsManager>();
    manager->sdkKey = ads.sdkKey;
    manager->rewardUnitId = ads.rewardUnitId;
    manager->interstitialUnitId = ads.interstitialUnitId;
    manager->interstitialPeriod = ads.interstitialPeriod;
    manager->revenueHost = ads.revenueHost;

    auto* canvasObject = GameObject::Create("Services Canvas");
    UsePortraitColumn(*canvasObject->AddComponent<Canvas>());
    canvasObject->AddComponent<TouchProvider>();
    // Parent of the title and every panel, so all of them follow the canvas's portrait column.
    Transform& c = canvasObject->transform();

    auto* title =
        Services::AddText(c, "Title", "Services", 76, {0, -70}, {1000, 100}, TextAnchor::MiddleCenter, {0.5f, 1});
    title->fontStyle = FontStyle::Bold;
    auto* outline = title->gameObject().AddComponent<Outline>();
    outline->effectColor = Color(0.1f, 0.2f, 0.5f, 1);
    outline->effectDistance = {3, 3};

    Services::BuildMediationDebugButton(c);
    Services::BuildConnectionPanel(c, settings.pingAddress);
    Services::BuildRewardsPanel(c);
    // A card among the other panels rather than a shade over the screen, so they stay legible.
    RateManager* rate = Services::BuildRatePopup(c, settings, {{0.5f, 1}, {0, -920}, {1000, 440}});
    Services::BuildAdvertPreviews(c);

    GameObject::Create("Offer Rating")->AddComponent<OfferRating>()->rate = rate;
}

}  // namespace Scenes

}  // namespace Racer
