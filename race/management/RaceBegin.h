#pragma once
// The start-light countdown: lights off, then red, yellow and green, then the race starts.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "race/management/Lights.h"
#include "utility/scheduling/Task.h"

namespace Racer {

class RaceBegin : public Platform::Behaviour {
public:
    Platform::Ref<Racer::Lights> lights;
    float delay = 1;
    // The scene wires it to RaceSystem::StartRace.
    Platform::Event<> OnCountdownFinished;

    // Game seconds from StartCountdown to each lamp and to Go, for a delay d.
    static constexpr float redAt = 0.55f, yellowAt = 1.6f, greenAt = 2.65f, goAt = 3.25f;

    void StartCountdown();
    void Go();

    void RequiredReferences(Platform::ReferenceCheck& check) const override { check.Require("lights", lights); }

private:
    std::vector<Utility::Scheduling::Task> tasks_;
};

}  // namespace Racer
