#pragma once
// The rating prompt of the workshop: a popup with five stars, offered after a won race from
// level 2 on and after an upgrade once the car is well built, never before the tutorial's
// Basics are passed. Five stars open the game's store page; fewer only close the popup; closing
// it without rating puts it off for "config.ratePeriod" seconds (a day by default). Either
// rating ends the prompts for good.
//
//   NotYetRated --close--> Closed --period over--> offered again
//        \--rate--> FiveStars / BadFeedback (never offered again)
#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/Application.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/ui/Image.h"
#include "services/RatePrompt.h"
#include "services/Stars.h"
#include "services/UpgradeTiers.h"
#include "ui/Appear.h"
#include "ui/TapButton.h"
#include "ui/TouchSink.h"
#include "utility/scheduling/Task.h"

namespace Racer {

class RateManager : public RatePrompt {
public:
    enum class Status : std::int32_t { NotYetRated = 0, Closed = -1, FiveStars = 99, BadFeedback = -99 };

    static constexpr const char* key = "rating-v1.00";
    static constexpr const char* statusKey = "rating-v1.00.status";
    static constexpr const char* closeTimeKey = "rating-v1.00.closeTime";
    static constexpr const char* periodKey = "config.ratePeriod";
    static constexpr int defaultPeriod = 86400;
    static constexpr int maxPeriod = 1'000'000'000;  // a saved period beyond it is refused
    // An upgrade that brings the tier sum above this offers the popup, upgradeDelay s later.
    static constexpr int wellBuiltTiers = 12;
    static constexpr float upgradeDelay = 3;

    // The popup: enabling its entrance shows it.
    Platform::Ref<Appear> panel;
    // Darkens the scene behind the popup.
    Platform::Ref<Platform::UI::Image> overlay;
    // Takes the touches meant for the scene while the popup is up.
    Platform::Ref<TouchSink> guard;
    Platform::Ref<Stars> stars;
    // The popup's close and rate buttons, for whoever reads the screen (the scripted player);
    // the rules never need them.
    Platform::Ref<TapButton> closeButton, rateButton;

    // The store identifiers (settings).
    std::string applicationId = "com.blueprintracer.game";
    std::string appStoreId = "0";
    // Try the store app's own link before its web page. Only a phone has a store app; a
    // desktop hands any link to its browser and reports success whether or not a program
    // takes a "market:" link, so there the web page is opened directly.
    bool storeAppLinks = Platform::Application::isMobilePlatform();
    // Opens a link; false when it could not. The platform's by default.
    std::function<bool(const std::string& url)> openURL;

    void RequiredReferences(Platform::ReferenceCheck& check) const override {
        check.Require("panel", panel);
        check.Require("overlay", overlay);
        check.Require("guard", guard);
        check.Require("stars", stars);
    }

    static Status LoadStatus();

    void DisplayPopup() override;
    // A listener of the car's upgrade event.
    void OnUpgrade(const UpgradeTiers& upgrader);
    void Show();
    // The popup's close button.
    void Hide() { Hide(false); }
    // `automatic`: closed by the game (after rating), not by the player.
    void Hide(bool automatic);
    // The popup's rate button.
    void Rate();
    // Back to not rated, closed now.
    void Reset();
    void OpenGooglePlayStorePage();
    void OpenAppStorePage();
    void ReloadPopupTimer();

    bool showing() const { return showing_; }

    void Awake() override;
    void Start() override;

private:
    static void SaveStatus(Status s);
    // Opens `appLink` when store app links are on, falling back to `webLink`.
    void OpenStore(const std::string& appLink, const std::string& webLink);
    bool Open(const std::string& url);

    // The pending offer; a new schedule replaces it, so an offer is never made twice.
    Utility::Scheduling::Task showTask;
    bool showing_ = false;
};

const char* ToString(RateManager::Status s);

}  // namespace Racer
