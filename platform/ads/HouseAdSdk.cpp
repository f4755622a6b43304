/*
 * Simulates an advert network inside the game: loads, shows and closes adverts, and reports each
 * step through listeners. Requests change the state at once but put their events into pending_, a
 * queue ordered by due time, which Advance empties as the SDK's clock moves. The runner object
 * calls Advance and then UpdatePanel, so the countdown is current before a tap is judged. An
 * advert goes from loading_ to loaded_ to current_, and a non-zero impression in current_ is what
 * marks one as on screen. Events about showing pass through QueueAdEvents, where the fault
 * settings apply; load and initialisation events go straight to Queue.
 */
#include "platform/ads/HouseAdSdk.h"

#include <algorithm>
#include <optional>

#include "platform/ads/HouseAdPanel.h"
#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"

namespace Platform::Ads {
namespace {

// Drives the SDK from the frame loop; lives across scene loads like the SDK itself.
class HouseAdRunner final : public Behaviour {
public:
    // Not owned. The SDK's destructor sets it to null, after which Update does nothing.
    HouseAdSdk* sdk = nullptr;
    void Update() override {
        if (!sdk) return;
        sdk->Advance(Time::unscaledDeltaTime());
        if (sdk) sdk->UpdatePanel();
    }
};

constexpr int kNoFill = ErrorInfo::noFill;
// Sent both for a load asked before initialisation and for a failed show; the message tells them
// apart.
constexpr int kNotReady = -24;

// The number half of the keys in loaded_ and loading_, so one unit id can be loaded separately for
// two formats.
int Key(Format f) {
    return static_cast<int>(f);
}

}  // namespace

HouseAdSdk::HouseAdSdk(HouseAdSettings settings) : settings_(std::move(settings)) {
    // Small seeds would start xorshift on tiny values; one multiply-xorshift round spreads them,
    // and zero (which xorshift never leaves) becomes one.
    std::uint32_t z = settings_.seed * 0x9E3779B9u + 0x7F4A7C15u;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    random_ = (z ^ (z >> 16)) | 1u;
    auto* go = World::Current().CreateObject("House Adverts");
    World::Current().DontDestroyOnLoad(*go);
    go->AddComponent<HouseAdRunner>()->sdk = this;
    runner_ = go;
}

HouseAdSdk::~HouseAdSdk() {
    // Objects are gone already when the whole world is torn down; otherwise take ours away.
    if (GameObject* go = runner_.get()) {
        // Cut before the object is destroyed, so an Update that still runs finds no SDK to call.
        if (auto* r = go->GetComponent<HouseAdRunner>()) r->sdk = nullptr;
        Destroy(go);
    }
    HidePanel();
}

SdkConfiguration HouseAdSdk::configuration() const {
    return {settings_.countryCode};
}

void HouseAdSdk::InitializeSdk() {
    // Asked again once initialised (a listener that came later, such as a re-created ads
    // manager): it hears that initialisation is done, on the next frame as always.
    if (initialized_) {
        Queue(0, [this] { onSdkInitialized.Invoke(configuration()); });
        return;
    }
    // Repeated calls during the delay are dropped; the one queued event answers them together.
    if (initializing_) return;
    initializing_ = true;
    Queue(settings_.initDelay, [this] {
        initialized_ = true;
        initializing_ = false;
        onSdkInitialized.Invoke(configuration());
    });
}

// Gives a value from 0 up to but not including 1: the top 24 bits, at most 16777215, over
// 16777216. A rate of 0 therefore never fails and a rate of 1 always does.
float HouseAdSdk::Draw() {
    // xorshift32: the SDK's own sequence, so adverts never shift the game's random draws.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

void HouseAdSdk::LoadAd(Format format, const std::string& unitId) {
    const auto key = std::make_pair(Key(format), unitId);
    if (!initialized_) {
        Queue(0, [this, format, unitId] {
            events(format).loadFailed.Invoke(unitId, {kNotReady, "SDK not initialised"});
        });
        return;
    }
    // A repeated request is ignored without an event or a draw; its listener hears only from the
    // load already made or under way.
    if (loaded_.count(key) || loading_.count(key)) return;
    loading_.insert(key);
    // Drawn at the request, not when the load ends, so the sequence of draws follows the order of
    // requests whatever the delays are.
    const bool fail = Draw() < settings_.loadFailureRate;
    Queue(settings_.loadDelay, [this, format, unitId, key, fail] {
        // Both sets are updated before the listeners run, so a listener can load again after a
        // failure or find the advert ready after a success.
        loading_.erase(key);
        if (fail) {
            events(format).loadFailed.Invoke(unitId, {kNoFill, "No fill for " + unitId});
            return;
        }
        loaded_.insert(key);
        events(format).loaded.Invoke(unitId, AdInfo{unitId, settings_.networkName, 0, 0});
    });
}

bool HouseAdSdk::IsAdReady(Format format, const std::string& unitId) const {
    return loaded_.count({Key(format), unitId}) > 0;
}

AdInfo HouseAdSdk::InfoFor(const Showing& s, double revenue) const {
    return AdInfo{s.unitId, settings_.networkName, revenue, s.impression};
}

// Takes an impression number even when the show fails, and returns it in both cases so the caller
// can match the events to this call. The tests run in order, and the random draw is reached only
// when the screen is free and an advert is loaded.
std::uint64_t HouseAdSdk::ShowAd(Format format, const std::string& unitId) {
    Showing s;
    s.impression = nextImpression_++;
    s.format = format;
    s.unitId = unitId;
    s.left = settings_.advertLength;
    const auto key = std::make_pair(Key(format), unitId);
    std::string why;
    if (showing())
        why = "another advert is on screen";
    else if (!loaded_.count(key))
        why = "no advert loaded for " + unitId;
    else if (settings_.faults.displayFailureRate > 0 && Draw() < settings_.faults.displayFailureRate)
        why = "display failed (injected)";
    if (!why.empty()) {
        // A failed show uses up the loaded advert too, even if another one on screen was the
        // cause, so the unit must be loaded again.
        loaded_.erase(key);
        const AdInfo info = InfoFor(s);
        QueueAdEvents({[this, format, unitId, info, why] {
            events(format).displayFailed.Invoke(unitId, {kNotReady, why}, info);
        }});
        return s.impression;
    }
    loaded_.erase(key);
    // Set before ShowPanel, which reads the format and the seconds left from it.
    current_ = s;
    ShowPanel();
    const AdInfo info = InfoFor(s), paid = InfoFor(s, settings_.revenuePerImpression);
    // Display and revenue are never held back for reordering: the reordering is of what follows.
    QueueAdEvents({[this, format, unitId, info] { events(format).displayed.Invoke(unitId, info); },
                   [this, format, unitId, paid] { events(format).revenuePaid.Invoke(unitId, paid); }},
                  false);
    return s.impression;
}

void HouseAdSdk::ShowMediationDebugger() {
    ++debuggerOpened_;
    Log::Info("House adverts: " + std::to_string(loaded_.size()) + " loaded, " + std::to_string(loading_.size()) +
              " loading, network " + settings_.networkName + ", consent " + (consent_ ? "given" : "not given"));
}

bool HouseAdSdk::Close() {
    if (!canClose()) return false;
    const Showing s = current_;
    // Cleared before the events go out, so showing() is already false when a listener of hidden
    // asks for the next advert.
    current_ = Showing{};
    HidePanel();
    const AdInfo info = InfoFor(s);
    std::vector<Delivery> closing = std::move(held_);
    held_.clear();
    closing.push_back([this, s, info] { events(s.format).hidden.Invoke(s.unitId, info); });
    // With a reward and a click held, the list is reward, click, hidden, and it is delivered as
    // hidden, click, reward.
    if (settings_.faults.reorderEvents) std::reverse(closing.begin(), closing.end());
    QueueAdEvents(std::move(closing), false);
    return true;
}

void HouseAdSdk::Click() {
    if (!showing()) return;
    const Showing& s = current_;
    const AdInfo info = InfoFor(s);
    // Format and unit are captured by value because current_ may be cleared or replaced before the
    // event is delivered.
    QueueAdEvents(
        {[this, format = s.format, unitId = s.unitId, info] { events(format).clicked.Invoke(unitId, info); }});
}

// The sequence number keeps events with the same due time in the order they were queued. At clock
// 10 a load of 1.5 seconds is due at 11.5, and a zero-delay event queued after it still goes
// first.
void HouseAdSdk::Queue(float delay, Delivery deliver) {
    pending_.emplace(std::make_pair(clock_ + delay, nextSequence_++), std::move(deliver));
}

// Held events get neither delay nor duplicates here; both are applied when Close sends them
// through again. Duplicates follow each other directly: events A and B arrive as A, A, B, B.
void HouseAdSdk::QueueAdEvents(std::vector<Delivery> events, bool mayHold) {
    if (mayHold && settings_.faults.reorderEvents && showing()) {
        for (auto& e : events) held_.push_back(std::move(e));
        return;
    }
    for (auto& e : events) {
        if (settings_.faults.duplicateEvents) Queue(settings_.faults.lateEventDelay, e);
        Queue(settings_.faults.lateEventDelay, std::move(e));
    }
}

void HouseAdSdk::Advance(float seconds) {
    clock_ += seconds;
    if (showing()) {
        current_.left -= seconds;
        // The reward must be queued before the automatic close below, which clears current_.
        // rewardPaid keeps it to one payment while the advert stays open past its countdown.
        if (current_.left <= 0 && current_.format == Format::Rewarded && !current_.rewardPaid) {
            current_.rewardPaid = true;
            const AdInfo info = InfoFor(current_);
            QueueAdEvents({[this, unitId = current_.unitId, info] {
                rewarded.rewardReceived.Invoke(unitId, Reward{"reward", 1}, info);
            }});
        }
        if (current_.left <= 0 && (settings_.autoClose || Unattended())) Close();
    }
    // Due events in the order they were queued; a delivery may queue more.
    while (!pending_.empty() && pending_.begin()->first.first <= clock_) {
        // Taken out of the queue before the call, so a delivery that throws is not run again and
        // one that queues more does not disturb this entry. A zero-delay event queued here is due
        // at once and runs in this same loop.
        Delivery d = std::move(pending_.begin()->second);
        pending_.erase(pending_.begin());
        try {
            d();
        } catch (const std::exception& e) {
            Log::Error(std::string("House adverts: an event listener failed: ") + e.what());
        }
    }
}

void HouseAdSdk::UpdatePanel() {
    HouseAdPanel* panel = panel_ ? panel_->GetComponent<HouseAdPanel>() : nullptr;
    if (!panel || !showing()) return;
    panel->SetCountdown(current_.left, settings_.advertLength);
    if (Time::frameCount() <= panelFrame_) return;
    const std::optional<Vector2> tap = Input::TapDown();
    if (!tap) return;
    // The close area is tested first, so a tap on it during the countdown does nothing rather than
    // count as a click on the body.
    if (panel->HitsClose(*tap))
        Close();
    else if (panel->HitsBody(*tap))
        Click();
}

void HouseAdSdk::ShowPanel() {
    HidePanel();
    HouseAdPanel* panel = HouseAdPanel::Build(settings_.title, settings_.tagline, current_.format == Format::Rewarded);
    World::Current().DontDestroyOnLoad(panel->gameObject());
    panel->SetCountdown(current_.left, settings_.advertLength);
    panel_ = &panel->gameObject();
    panelFrame_ = Time::frameCount();
    // Comes after the HidePanel above, which releases the capture when it removes an older panel.
    Input::SetCaptured(true);
}

void HouseAdSdk::HidePanel() {
    if (GameObject* go = panel_.get()) {
        Destroy(go);
        Input::SetCaptured(false);
    }
    panel_.reset();
}

}  // namespace Platform::Ads
