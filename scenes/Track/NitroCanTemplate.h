#pragma once
// The nitro can lying on the race track, as a template: a spinning can inside a bubble with a
// floating "NITRO" label over it and a trigger volume the cars drive through. The player's car
// collects it; the opponent's driver steers for its layer.
#include <initializer_list>

#include "platform/runtime/GameObject.h"

namespace Racer::Scenes {

// The cans' trigger volumes live on this layer: the opponent's `desire`, and nothing else's.
inline constexpr int kPickupLayer = 13;

Platform::GameObject* MakeNitroCan();

// The cans meet only the race cars' layers (their own and, left behind, the ghost layer): a
// can's trigger overlaps the road it floats over, and the contact tests against the road mesh
// and the events they give would cost every step for every can on the track.
void SetPickupCollisions(std::initializer_list<int> carLayers);

}  // namespace Racer::Scenes
