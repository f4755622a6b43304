/*
 * Builds the race scene from an environment's settings and the player's top speed. Setup seeds the
 * random generator, generates the track, then dresses the ground and places props, ramps and
 * traffic, and finally hands the ground's effect material to the cars' effect managers. A missing
 * environment or track generator throws, while missing placers are skipped. Traffic set-up relies
 * on the cars already being placed and the spline already existing.
 */
#include "race/simulation/RaceEnvironment.h"

#include <stdexcept>

#include "platform/runtime/Compat.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "race/simulation/CatchVolume.h"
#include "race/simulation/NPC.h"
#include "race/simulation/Remover.h"
#include "utility/math/FloatExtensions.h"
#include "utility/random/Randomly.h"
#include "utility/scheduling/Task.h"

using namespace Platform;

namespace Racer {
using Utility::Random::Randomly;

namespace {
// Shortest text that reads back as the same float ("40", "42.5").
std::string FloatText(float f) {
    char buf[32];
    return std::string(buf, Platform::Compat::ToChars(buf, buf + sizeof buf, f));
}
}  // namespace

int RaceEnvironment::TrackLength(float duration, float maxSpeed, float draw01) {
    const float nominal = Utility::Random::FromDraw::Between(duration - 5, duration + 5, draw01);
    // Length grows with the square of the top speed: a nominal 50 at speed 40 gives 50 * 1600 /
    // 4000 = 20 segments.
    return Utility::Math::Round(nominal * maxSpeed * maxSpeed / 4000);
}

void RaceEnvironment::Setup(float maxSpeed) {
    Log::Info("[LUMEN] Setting up the environment:" + FloatText(maxSpeed), this);
    // Seeding comes before the length draw and the placing, the steps that vary from race to race.
    Random::InitState(seedOverride ? *seedOverride : static_cast<int>(Utility::Scheduling::Timestamp()));
    if (!environment) throw std::logic_error("RaceEnvironment: no environment to set up");
    if (!track) throw std::logic_error("RaceEnvironment: no track generator");

    track->curviness = environment->curviness;
    track->steepness = environment->steepness;

    Log::Info("[LUMEN] Generating track...", this);
    track->length = TrackLength(static_cast<float>(duration), maxSpeed, Randomly::probability());
    track->Generate();

    Log::Info("[LUMEN] Visualising the ground...", this);
    for (auto& g : grounds) {
        if (!g) continue;
        g->material = environment->groundMaterial;
        g->surface = environment->groundSurface;
    }

    Log::Info("[LUMEN] Placing props...", this);
    if (props) {
        // Denser settings pack props closer: density 0 gives 4, density 1 gives 2. The added 1
        // keeps the divisor above zero.
        props->spacing = props->spacingRange = 4 / (environment->density * environment->density + 1);
        props->rotationRange = Utility::Math::Round(environment->rotation);
        props->templates = environment->objects;
        props->Place(environment->density, 0);
    }

    Log::Info("[LUMEN] Placing ramps...", this);
    if (ramps) ramps->Place(1, 0);

    // A top speed of zero or less leaves the road without traffic. Otherwise traffic 1 gives a
    // spacing of 60, and the cars get 0.67 of the player's top speed.
    if (maxSpeed > 0 && cars) {
        cars->spacing = cars->spacingRange = 80 - 20 * environment->traffic;
        cars->Place(environment->traffic, 0);
        SetupTraffic(maxSpeed * 0.67f);
    }

    SetupEffects();
    environment->Setup(Environment::Mode::Race);
}

void RaceEnvironment::SetupTraffic(float speed) {
    Platform::Spline* spline = track ? track->spline.get() : nullptr;
    if (!cars || !spline) return;
    const Remover* remover = nullptr;
    for (NPC* npc : cars->gameObject().GetComponentsInChildren<NPC>()) {
        npc->Setup(*spline, speed);
        // The first remover found decides the layer for the whole volume.
        if (!remover) remover = npc->GetComponent<Remover>();
    }
    // The earlier volume goes first, so repeated set-ups do not pile up, even when the new traffic
    // has no removers.
    if (catchVolume_) Destroy(catchVolume_.get());
    if (remover) {
        catchVolume_ = LayCatchVolume(*spline, remover->layer);
        catchVolume_->transform().SetParent(&transform());
    }
}

void RaceEnvironment::SetupEffects() {
    // Without a ground surface the managers are still set up, with a null material.
    const Platform::MaterialPtr splat =
        environment && environment->groundSurface ? environment->groundSurface->fxMaterial : nullptr;
    for (auto& v : vfx)
        if (v) v->Setup(splat);
}

}  // namespace Racer
