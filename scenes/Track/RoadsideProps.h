#pragma once
// Landmarks along the whole race track: wind turbines whose rotors spin, flags that swing and
// billboards whose panels throb, every `spacing` units on alternate sides. Each is put at a
// random spot near its slot by a `PositionRandomizer` (or left out by it) and then kept beside
// the road by `BesideRoad`. Every landmark is one merged mesh plus one for its moving piece,
// coloured by vertex with one shared material: two draw calls at most.
#include <vector>

#include "platform/math/Types.h"
#include "platform/runtime/GameObject.h"

namespace Platform {
class Spline;
class World;
}  // namespace Platform

namespace Racer::Scenes {

// Layer of the landmarks: culled nearer than the camera's far plane.
inline constexpr int kLandmarkLayer = 9;

struct RoadsideLayout {
    float roadHalfWidth = 6;
    float clearance = 11;               // from the centre line to a flag's or billboard's foot, at least
    float turbineClearance = 20;        // a turbine's rotor is wide: it stands farther out
    float spacing = 45;                 // between slots along the track
    float startAfter = 30;              // the start line stays open
    float endBefore = 40;               // and so does the end
    float probability = 0.85f;          // that a slot keeps its landmark
    Platform::Vector3 range{3, 0, 12};  // how far the randomizer may move it (sideways, -, along)
};

// The landmark templates as world resources ("WindTurbine", "Flag", "Billboard").
void RegisterLandmarks(Platform::World& world);

// The landmarks' slots along the spline, children of one "Landmarks" object; each settles when
// it first becomes active.
Platform::GameObject* PlaceLandmarks(Platform::Spline& track, const RoadsideLayout& layout);

}  // namespace Racer::Scenes
