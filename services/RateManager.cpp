/*
 * Decides from a status kept in the player preferences whether to offer the rating popup, then
 * shows it, hides it and records the answer. Offers go through DisplayPopup, which shows the popup
 * for an unanswered status, restarts the waiting timer for a closed one and does nothing after a
 * rating. The timer's end is worked out from the saved close time, so the wait carries on across
 * runs. Closing and rating both end in Hide, whose flag tells whether the status still has to be
 * written.
 */
#include "services/RateManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsRange.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Log.h"
#include "platform/tween/Tweens.h"
#include "tutorial/Tutorial.h"
#include "ui/Dialogs.h"

namespace Racer {

using Platform::PlayerPrefs;
namespace Scheduling = Utility::Scheduling;

const char* ToString(RateManager::Status s) {
    switch (s) {
        case RateManager::Status::NotYetRated:
            return "NotYetRated";
        case RateManager::Status::Closed:
            return "Closed";
        case RateManager::Status::FiveStars:
            return "FiveStars";
        case RateManager::Status::BadFeedback:
            return "BadFeedback";
    }
    return "Unknown";
}

// The number is checked before the cast, so a new Status value must be added to these cases too,
// or it reads back as NotYetRated. With nothing saved, the default 0 also means NotYetRated.
RateManager::Status RateManager::LoadStatus() {
    const int raw = PlayerPrefs::GetInt(statusKey, 0);
    switch (raw) {
        case 0:
        case -1:
        case 99:
        case -99:
            return static_cast<Status>(raw);
        default:
            // Not an answer the game writes: ask again rather than never.
            Platform::Log::Warning("Rate status " + std::to_string(raw) + " is unknown; treated as NotYetRated");
            return Status::NotYetRated;
    }
}

void RateManager::SaveStatus(Status s) {
    PlayerPrefs::SetInt(statusKey, static_cast<int>(s));
}

// A handler set before Awake is kept.
void RateManager::Awake() {
    if (!openURL) openURL = [](const std::string& url) { return Platform::Application::OpenURL(url); };
}

void RateManager::Start() {
    ReloadPopupTimer();
}

void RateManager::ReloadPopupTimer() {
    if (LoadStatus() != Status::Closed) return;
    const std::int64_t now = Scheduling::Timestamp();
    // The sum below is done in 64 bits: a close time near the int maximum plus a period of up to
    // 1,000,000,000 would overflow 32.
    const std::int64_t closed =
        Platform::PrefsRange::Int(closeTimeKey, 0, std::numeric_limits<int>::max(), static_cast<int>(now));
    const std::int64_t period = Platform::PrefsRange::Int(periodKey, 0, maxPeriod, defaultPeriod);
    // A close time ahead of the clock (a clock moved back) waits one period, not until then.
    const std::int64_t delay = std::clamp<std::int64_t>(closed + period - now, 0, period);
    Platform::Log::Info("Rate left: " + std::to_string(delay), this);
    showTask.Cancel();
    showTask = Scheduling::Schedule(this, [this] { Show(); });
    showTask.After(static_cast<float>(delay));
}

void RateManager::DisplayPopup() {
    if (!Tutorial::Passed(Tutorial::Chapter::Basics)) return;
    const Status status = LoadStatus();
    Platform::Log::Info(std::string("Rate status: ") + ToString(status), this);
    switch (status) {
        case Status::NotYetRated:
            Show();
            break;
        case Status::Closed:
            ReloadPopupTimer();
            break;
        case Status::FiveStars:
        case Status::BadFeedback:
            break;
    }
}

// The sum must exceed the limit: tiers 4+4+4 = 12 offer nothing, 5+4+4 = 13 do. The status is read
// when the delay ends, so an answer given meanwhile counts.
void RateManager::OnUpgrade(const UpgradeTiers& upgrader) {
    if (!Tutorial::Passed(Tutorial::Chapter::Basics)) return;
    const auto tiers = upgrader.MountedTiers();
    if (tiers[0] + tiers[1] + tiers[2] <= wellBuiltTiers) return;
    Scheduling::Schedule(this, [this] { DisplayPopup(); }).After(upgradeDelay);
}

void RateManager::Show() {
    // Offers that meet (an upgrade's and a won race's) show one popup.
    if (showing_) return;
    showing_ = true;
    // A close that comes through Dialogs runs the same path as the player's close button and
    // starts a new waiting period.
    Dialogs::Open(*this, [this] { Hide(); });
    Platform::Log::Info("Showing rate popup", this);
    // The guard goes on before the fade, so it is already enabled during the 0.2 s in which the
    // panel is not.
    if (TouchSink* g = guard.get()) g->SetEnabled(true);
    // The rate button's check waits for a star; run it now, or the button would look pressable
    // until the dispatch runs it at the first touch.
    if (TapButton* b = rateButton.get()) b->Build();
    if (Platform::UI::Image* o = overlay.get()) {
        Platform::Tweens::Kill(o);
        Platform::Ref<Appear> p = panel;
        Platform::Tweens::Fade(*o, 0.8f, 0.2f).OnComplete([p] {
            if (Appear* a = p.get()) a->SetEnabled(true);
        });
    } else if (Appear* a = panel.get()) {
        a->SetEnabled(true);
    }
}

void RateManager::Hide(bool automatic) {
    if (!automatic) {
        SaveStatus(Status::Closed);
        PlayerPrefs::SetInt(closeTimeKey, Scheduling::Timestamp());
    }
    showing_ = false;
    Dialogs::Close(*this);
    // Needs the Closed status saved above: with NotYetRated still stored, this would show the
    // popup again at once instead of starting the timer.
    if (!automatic) DisplayPopup();
    if (Appear* a = panel.get()) a->SetEnabled(false);
    Platform::Ref<TouchSink> g = guard;
    if (Platform::UI::Image* o = overlay.get()) {
        Platform::Tweens::Kill(o);
        // The guard stays on until the overlay has faded, 0.2 + 0.3 = 0.5 s after the close.
        Platform::Tweens::Fade(*o, 0, 0.3f).SetDelay(0.2f).OnComplete([g] {
            if (TouchSink* s = g.get()) s->SetEnabled(false);
        });
    } else if (TouchSink* s = g.get()) {
        s->SetEnabled(false);
    }
}

void RateManager::Rate() {
    const Stars* s = stars.get();
    if (s && s->value == 5) {
        OpenGooglePlayStorePage();
        SaveStatus(Status::FiveStars);
    } else {
        SaveStatus(Status::BadFeedback);
    }
    // The answer is final: write it now rather than within the usual flush delay.
    PlayerPrefs::Save();
    // Passing true keeps Hide from overwriting the rating just saved with Closed.
    Hide(true);
}

void RateManager::Reset() {
    SaveStatus(Status::NotYetRated);
    PlayerPrefs::SetInt(closeTimeKey, Scheduling::Timestamp());
}

bool RateManager::Open(const std::string& url) {
    const bool opened = openURL ? openURL(url) : Platform::Application::OpenURL(url);
    if (!opened) Platform::Log::Warning("Could not open " + url, this);
    return opened;
}

void RateManager::OpenStore(const std::string& appLink, const std::string& webLink) {
    // The web page is the fallback when the app link is off or fails to open.
    if (storeAppLinks && Open(appLink)) return;
    Open(webLink);
}

void RateManager::OpenGooglePlayStorePage() {
    const std::string query = "?id=" + applicationId + "&showAllReviews=true";
    OpenStore("market://details" + query, "https://play.google.com/store/apps/details" + query);
}

void RateManager::OpenAppStorePage() {
    OpenStore("itms-apps://itunes.apple.com/app/id" + appStoreId, "https://apps.apple.com/app/id" + appStoreId);
}

}  // namespace Racer
