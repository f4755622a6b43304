#pragma once
// A development scene: every tier of the workshop's car parts and blueprints side by side, with
// a cell, a lock and the recycler, to look at the models. Not part of the game's flow.
namespace Racer {

namespace Scenes {

void BuildGarage();

}  // namespace Scenes

}  // namespace Racer
