/*
 * Sets the linked income's multiplier to 2 on activation and back to 1 on deactivation, and keeps
 * the stored flag behind the free first use.
 */
#include "services/DoubleIncomeReward.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsRange.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "tutorial/Tutorial.h"

namespace Racer {

bool DoubleIncomeReward::AlreadyPressed() {
    // A missing or out-of-range value, say 7, reads as 0, so the use stays free.
    return Platform::PrefsRange::Int(activatedKey, 0, 1, 0) > 0;
}

void DoubleIncomeReward::Init(RewardsUIBase& owner) {
    Reward::Init(owner);
    // The first use is free: no advert icon until it has been taken.
    if (Platform::UI::Image* w = watchable.get()) w->gameObject().SetActive(AlreadyPressed());
}

void DoubleIncomeReward::Activate() {
    Reward::Activate();
    income = Platform::Link<IncomeMultiplier>::Of(Platform::FindObjectOfType<IncomeMultiplier>());
    if (income) income->SetMultiplier(2);
    Tutorial::Heard(Tutorial::Cue::DoubleIncomeTaken);
    Platform::PlayerPrefs::SetInt(activatedKey, 1);
}

void DoubleIncomeReward::Deactivate() {
    Reward::Deactivate();
    if (income) income->SetMultiplier(1);
    // Activation has already spent the free use, so the icon shows without rereading the flag.
    if (Platform::UI::Image* w = watchable.get()) w->gameObject().SetActive(true);
}

}  // namespace Racer
