#pragma once
// The race car's part catalogues: the workshop's procedural part meshes per tier, made into
// race parts. The engine gets an exhaust, the wheels come apart into four wheels that spin and
// steer, the body carries the hull the motor's hitbox is sized from. The engine's blower rotor
// spins, and the loose members (exhaust pipes, antenna) hang on the car's inertia chain.
#include "merge/Upgrade.h"
#include "platform/math/Types.h"
#include "platform/mesh/Mesh.h"

namespace Racer::Scenes {

// Wheel centres stand this high in a wheels part on every tier; bigger wheels lift the body when
// mounted.
inline constexpr float kAxleHeight = 0.32f;

// A catalogue of the race parts of `type`, tiers 1..12.
UpgradePtr RaceCatalogue(UpgradeType type);
// The running part of `type` and `tier` (1..12): an engine with its exhaust, wheels that spin,
// a body with its hull; each with its moving members. The idle car mounts them too.
Platform::Template RacePart(UpgradeType type, int tier);

// The wheels mesh cut into its four wheels (front-left, front-right, rear-left, rear-right),
// each centred on its own axle; `centers` and `radius` say where they sat and how big they are.
struct WheelPieces {
    Platform::MeshPtr meshes[4];
    Platform::Vector3 centers[4];
    float radius = 0.325f;
};
WheelPieces SplitWheels(const Platform::Mesh& wheels);

}  // namespace Racer::Scenes
