#pragma once
// --state-every: one JSON line of where the player is, for scripts and the browser test that
// check a game came back as it was left: {"scene":..,"tutorialStep":..,"money":..,
// "tiers":{"engine":..,"wheels":..,"body":..},"saves":..}; tiers are -1 outside the workshop; in
// a race "speed", the player's.
// Also what a player sees to aim at, in pixels from the screen's top-left corner:
// "screen":[w,h]; "controls":[{"name":..,"rect":[x,y,w,h]}] for every shown control (an
// advert's close corner as "Advert Close");
// "cells":[{"at":[x,y],"locked":..,"kind":..,"tier":..}] for the workshop's grid (kind ""
// and tier 0 for an empty cell), "car":[x,y], where a blueprint is dropped to mount it, and
// "recycler":[x,y], where one is dropped to sell it.
#include <string>

namespace Platform {
class World;
}

namespace Racer {

std::string StateLine(Platform::World& world);

}  // namespace Racer
