#pragma once
// The race car's part catalogues: the workshop's procedural part meshes per tier, made into
// race parts. The engine gets an exhaust, the wheels come apart into four wheels that spin and
// steer, the body carries the hull the motor's hitbox is sized from.
#include "merge/Upgrade.h"
#include "platform/math/Types.h"
#include "platform/mesh/Mesh.h"

namespace Racer::Scenes {

// A catalogue of the race parts of `type`, tiers 1..12.
UpgradePtr RaceCatalogue(UpgradeType type);

// The wheels mesh cut into its four wheels (front-left, front-right, rear-left, rear-right),
// each centred on its own axle; `centers` and `radius` say where they sat and how big they are.
struct WheelPieces {
    Platform::MeshPtr meshes[4];
    Platform::Vector3 centers[4];
    float radius = 0.325f;
};
WheelPieces SplitWheels(const Platform::Mesh& wheels);

}  // namespace Racer::Scenes
