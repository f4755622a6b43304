#pragma once
// The race scene's track set-up: sizes the track from the player's top speed, then generates
// it and places ground, props, ramps and traffic in a fixed order.
#include <optional>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "race/simulation/GroundStrip.h"
#include "race/simulation/Placer.h"
#include "race/simulation/TrackGenerator.h"
#include "race/simulation/VFXManager.h"
#include "world/Environment.h"

namespace Racer {

class RaceEnvironment : public Platform::Behaviour {
public:
    EnvironmentPtr environment;
    int duration = 50;
    std::vector<Platform::Ref<GroundStrip>> grounds;
    Platform::Ref<Placer> props, ramps, cars;
    Platform::Ref<Placer> pickups;  // held for the scene; Setup does not run it
    Platform::Ref<TrackGenerator> track;
    std::vector<Platform::Ref<VFXManager>> vfx;  // the cars' effect managers
    // Props and traffic are optional dressing; without a track or its ground there is no race.
    void RequiredReferences(Platform::ReferenceCheck& check) const override {
        check.Require("track", track);
        check.Require("grounds", grounds);
    }

    // Development only: replaces the time seed of the set-up.
    std::optional<int> seedOverride;

    void Setup(float maxSpeed);

    // Traffic cars under the `cars` placer and the cars' effect managers get their set-up.
    // When the traffic carries removers, a catch volume on their layer is laid under the track.
    void SetupTraffic(float speed);
    void SetupEffects();

    // The segment count for a top speed, from a uniform draw of the nominal length.
    static int TrackLength(float duration, float maxSpeed, float draw01);

private:
    Platform::Ref<Platform::GameObject> catchVolume_;
};

}  // namespace Racer
