/*
 * Schedules the lamp changes and the start of the race as separate tasks, then announces the start
 * through an event and shrinks the lights away before deactivating the object.
 */
#include "race/management/RaceBegin.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/tween/Tweens.h"

namespace Racer {

using Utility::Scheduling::Schedule;

void RaceBegin::StartCountdown() {
    // Tasks left from an earlier countdown would otherwise fire Go a second time.
    for (auto& t : tasks_) t.Cancel();
    tasks_.clear();
    if (!lights) {
        Platform::Log::Error("RaceBegin: no lights; the race starts at once");
        Go();
        return;
    }
    Platform::Tweens::Scale(lights->transform(), 1.0f, 0.5f);
    lights->Off();
    // With the delay of 1, red comes at 1.55 s, yellow at 2.6, green at 3.65 and Go at 4.25.
    tasks_.push_back(Schedule(this, lights->Set(3)).After(delay + redAt));
    tasks_.push_back(Schedule(this, lights->Set(2)).After(delay + yellowAt));
    tasks_.push_back(Schedule(this, lights->Set(1)).After(delay + greenAt));
    tasks_.push_back(Schedule(this, [this] { Go(); }).After(delay + goAt));
}

void RaceBegin::Go() {
    Platform::Log::Info("Countdown finished");
    OnCountdownFinished.Invoke();
    if (!lights) {
        gameObject().SetActive(false);
        return;
    }
    Platform::Ref<Platform::GameObject> self = &gameObject();
    Platform::Tweens::Scale(lights->transform(), 0.0f, 0.2f).OnComplete([self] {
        if (self) self->SetActive(false);
    });
}

}  // namespace Racer
