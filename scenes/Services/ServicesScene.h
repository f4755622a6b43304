#pragma once
// A development scene that shows the services the player meets: the connection dot, the timed
// rewards (which fill in once the house advert SDK has loaded a rewarded advert, about two
// seconds in), the rating popup, and both kinds of house advert in miniature, each with a button
// that plays a real one. Not part of the game's flow.
//
// The scene keeps its preferences in memory, so rating, closing or taking a reward here never
// touches the saved game.
namespace Racer {

namespace Scenes {

void BuildServices();

}  // namespace Scenes

}  // namespace Racer
