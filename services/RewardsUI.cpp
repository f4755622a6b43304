/*
 * Builds the reward buttons once and drives them frame by frame, keeping them in `available` and
 * `active`. Init can be called repeatedly and does nothing until its conditions hold. From then on
 * Update calls OnUpdate on the offered buttons and walks the running ones; the buttons call back
 * into Activate and Deactivate, which change the very sets being walked. The tutorial cues are
 * handled separately at the end of Update.
 */
#include "services/RewardsUI.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "services/DoubleIncomeReward.h"
#include "services/LumenAdsManager.h"
#include "services/Reward.h"
#include "tutorial/Tutorial.h"

namespace Racer {

namespace {

bool Contains(const std::vector<Platform::Ref<Reward>>& set, const Reward& r) {
    return std::any_of(set.begin(), set.end(), [&](const auto& x) { return x.get() == &r; });
}

// Moves `r` from `from` to the end of `to`; false when it was not in `from`.
bool Move(std::vector<Platform::Ref<Reward>>& from, std::vector<Platform::Ref<Reward>>& to, Reward& r) {
    // Compares object addresses, so two buttons made from the same template stay distinct.
    const auto it = std::find_if(from.begin(), from.end(), [&](const auto& x) { return x.get() == &r; });
    if (it == from.end()) return false;
    from.erase(it);
    if (!Contains(to, r)) to.emplace_back(&r);
    return true;
}

}  // namespace

void RewardsUI::Awake() {
    // Back to the step that waits for the rewards, should the game have been left in it.
    Tutorial::Heard(Tutorial::Cue::RewardsShown);
}

void RewardsUI::Init() {
    if (!Tutorial::Passed(Tutorial::Chapter::Basics) || !LumenAdsManager::IsRewardedAdReady() || initialized) return;
    // Set before the loop: a template that fails is logged and skipped, and is not tried again on
    // a later call.
    initialized = true;
    available.clear();
    active.clear();
    for (const Platform::Template& t : rewards) {
        if (!t) continue;
        Platform::GameObject* go = Platform::Instantiate(t, &transform());
        Reward* r = go ? go->GetComponent<Reward>() : nullptr;
        if (!r) {
            Platform::Log::Error("RewardsUI: a reward template made no Reward", this);
            continue;
        }
        r->Init(*this);
        available.emplace_back(r);
    }
}

void RewardsUI::Activate(Reward& r) {
    Move(available, active, r);
}

void RewardsUI::Deactivate(Reward& r) {
    Move(active, available, r);
}

void RewardsUI::BeginTutorialChapter(const UpgradeTiers& upgrader) {
    const auto tiers = upgrader.MountedTiers();
    // Mounts {4, 5, 4} start the chapter; {4, 0, 5} do not, since an empty mount reads 0. Once
    // set, the flag is not cleared here when parts change.
    if (std::none_of(tiers.begin(), tiers.end(), [](int tier) { return tier <= 3; })) tutorialStarted = true;
}

void RewardsUI::Update() {
    if (Tutorial::Passed(Tutorial::Chapter::Basics)) {
        if (!initialized) return;
        // Copies: an update may move its reward between the sets.
        const auto offered = available;
        for (const auto& r : offered)
            if (Reward* reward = r.get()) reward->OnUpdate();
        const auto running = active;
        for (const auto& r : running) {
            Reward* reward = r.get();
            if (reward && !reward->OnUpdate()) break;
        }
    }
    if (tutorialStarted && LumenAdsManager::IsRewardedAdReady()) {
        Tutorial::Heard(Tutorial::Cue::RewardsOffered);
        if (DoubleIncomeReward::AlreadyPressed()) Tutorial::Heard(Tutorial::Cue::DoubleIncomeTaken);
    }
}

}  // namespace Racer
