/*
 * Runs the can stock and the burn it feeds into the car. AddNO2 spends a can, raises the limit and
 * adds to the car's no2; Update reads that level each frame to drive the bar, the race's time
 * scale and the button. With no cans left, AddNO2 pauses the race and leads to an advert instead,
 * whose success callback adds a can through AddCan. Spending and adding a can both write the stock
 * to PlayerPrefs; SetCount alone changes just the field and the caption.
 */
#include "race/management/BoosterTracker.h"

#include <algorithm>
#include <string>

#include "save/SavedValues.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/Tweens.h"
#include "race/management/RaceSystem.h"
#include "services/LumenAdsManager.h"
#include "utility/scheduling/Task.h"

namespace Racer {

using Utility::Scheduling::Schedule;

void BoosterTracker::Awake() {
    if (filler) filler->fillAmount = 0;
    limit = 0;
    // A player with no saved value starts with one can.
    SetCount(SavedValues::GetInt(countKey, 1));
    preparing = false;
}

void BoosterTracker::SetCount(int value) {
    _count = std::max(value, 0);
    if (counter) counter->text = std::to_string(_count);
}

void BoosterTracker::Update() {
    const float no2 = car ? car->no2() : 0;
    if (no2 > 0 && limit > 0) {
        // Covers a quarter of the remaining distance each frame, so the bar glides: from 0 towards
        // 1 it shows 0.25, then about 0.44.
        if (filler) filler->fillAmount += (no2 / limit - filler->fillAmount) * 0.25f;
        // The more is left, the slower the race runs: no2 equal to limit gives 0.75, half of it
        // gives 0.875, and the speed nears 1 as the burn ends.
        RaceSystem::timeScale().speed = 1 - no2 / (4 * limit);
    } else {
        limit = 0;
        if (filler) filler->fillAmount = 0;
    }
    CheckButton(false);
}

void BoosterTracker::CheckButton(bool /*force*/) {
    const float no2 = car ? car->no2() : 0;
    const bool adReady = no2 < 0.1f && _count == 0 && LumenAdsManager::IsRewardedAdReady();
    if (ads) ads->SetEnabled(adReady);
    if (!button) return;
    const bool running = car && car->running;
    // An empty stock still enables the button when an advert is ready, as a press then leads to
    // the offer; `preparing` keeps it off while that offer is under way.
    const bool on = no2 < 0.1f && ((running && _count > 0) || (adReady && !preparing));
    if (on && button->isDisabled())
        button->SetState(TapButton::State::Released);
    else if (!on && !button->isDisabled())
        button->SetState(TapButton::State::Disabled);
}

void BoosterTracker::AddNO2(float amount) {
    if (!car) return;
    if (car->no2() > 0.1f) return;
    if (_count <= 0) {
        RaceSystem::Pause();
        Schedule(this, [this] { AddCountWithAds(); }).After(0.05f);
        return;
    }
    amount = std::max(amount, 0.0f);
    limit = limit + amount - 0.5f;
    if (filler && limit != 0) filler->fillAmount = car->no2() / limit;
    SetCount(_count - 1);
    Platform::PlayerPrefs::SetInt(countKey, _count);
    if (frame) {
        Platform::Tweens::Complete(frame.get());
        Platform::Tweens::PunchScale(*frame, 0.1f, 0.25f, 2, 0.5f);
    }
    car->SetNo2(std::max(car->no2() + amount, 0.0f));
}

void BoosterTracker::AddCan() {
    SetCount(_count + 1);
    Platform::PlayerPrefs::SetInt(countKey, _count);
    if (top) {
        Platform::Tweens::Complete(top.get());
        Platform::Tweens::PunchScale(*top, 0.5f, 0.36f, 2, 0.36f);
    }
}

void BoosterTracker::AddCountWithAds() {
    if (forfeitButton) forfeitButton->SetState(TapButton::State::Disabled);
    preparing = true;
    // The callbacks may run after this object is gone, so they hold a Ref and test it before use.
    Platform::Ref<BoosterTracker> self = this;
    LumenAdsManager::ShowRewardedAd(
        placement,
        [self] {
            if (!self) return;
            self->AddCan();
            RaceSystem::Normal();
            self->preparing = false;
            if (self->forfeitButton) self->forfeitButton->SetState(TapButton::State::Released);
        },
        [self] {
            if (!self) return;
            RaceSystem::Normal();
            self->preparing = false;
            if (self->forfeitButton) self->forfeitButton->SetState(TapButton::State::Released);
            Schedule(self.get(), [self] {
                if (self && self->forfeitButton) self->forfeitButton->SetState(TapButton::State::Released);
            }).After(1);
        },
        this);
}

}  // namespace Racer
