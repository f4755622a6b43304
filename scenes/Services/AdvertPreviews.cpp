/*
 * Draws two framed miniatures of the house adverts from one loaded set of advert settings. Each
 * frame gets a caption, a real HouseAdPanel moved under it and scaled down, and a button below.
 * The miniature is a still: the button asks LumenAdsManager for a separate advert and does not
 * touch the panel above it.
 */
#include "scenes/Services/AdvertPreviews.h"

#include "platform/ads/HouseAdPanel.h"
#include "platform/ads/HouseAdSettings.h"
#include "scenes/Services/ServicesWidgets.h"
#include "services/AdsSettings.h"
#include "services/LumenAdsManager.h"

namespace Racer {

namespace Scenes::Services {

using namespace Platform;
using namespace Platform::UI;

namespace {

constexpr float kScale = 0.28f;

void AddPreview(Transform& canvas, float x, bool rewarded, const Ads::HouseAdSettings& ads) {
    auto* frame = AddImage(canvas, rewarded ? "Rewarded Preview" : "Interstitial Preview", "rounded",
                           Color(0.13f, 0.17f, 0.27f, 1), {x, -1530}, {500, 740}, {0.5f, 1});
    Transform& f = frame->transform();
    auto* caption = AddText(f, "Caption", rewarded ? "Rewarded advert" : "Interstitial advert", 36, {0, -34}, {440, 50},
                            TextAnchor::MiddleCenter, {0.5f, 1});
    caption->fontStyle = FontStyle::Bold;

    // The advert's own panel, a root canvas of its own, drawn here in miniature.
    Ads::HouseAdPanel* panel = Ads::HouseAdPanel::Build(ads.title, ads.tagline, rewarded);
    GameObject& root = panel->gameObject();
    root.name = rewarded ? "Rewarded Advert" : "Interstitial Advert";
    root.transform().SetParent(&f, false);
    // Laid out at the full 1080 by 1920, then scaled by 0.28 to about 302 by 538, which leaves
    // room in the 500 by 740 frame for the caption and the button.
    Place(&root, {0.5f, 0.5f}, {0, 20}, {1080, 1920});
    root.transform().localScale = Vector3(kScale, kScale, 1);
    // The rewarded one mid-countdown, the interstitial one closable.
    panel->SetCountdown(rewarded ? 3 : 0, ads.advertLength);

    TapButton* play = AddButton(f, rewarded ? "Play rewarded" : "Play interstitial", Color(0.2f, 0.55f, 0.95f, 1),
                                {0, 60}, {420, 96}, 36);
    // AddButton anchors to the centre; moving the anchors to the bottom edge makes the 60 a height
    // above the frame's bottom.
    play->GetComponent<RectTransform>()->SetAnchors({0.5f, 0}, {0.5f, 0});
    play->OnButtonPress.Wire([rewarded] {
        if (rewarded)
            LumenAdsManager::ShowRewardedAd("services_rewarded");
        else
            LumenAdsManager::ShowInterstitialAd("services_interstitial");
    });
}

}  // namespace

void BuildAdvertPreviews(Transform& canvas) {
    const Ads::HouseAdSettings ads = AdsSettings::Load().houseAds;
    // Frames 500 wide centred at -255 and 255 leave a gap of 10 between them.
    AddPreview(canvas, -255, true, ads);
    AddPreview(canvas, 255, false, ads);
}

}  // namespace Scenes::Services

}  // namespace Racer
