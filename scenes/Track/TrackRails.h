#pragma once
// Guard rails along both edges of the road: they keep the cars on the track and give the AI's
// look-ahead rays something to see on the outside of a bend.
namespace Platform {
class Spline;
}

namespace Racer::Scenes {

inline constexpr int kRailLayer = 12;
// How far a rail stands out beyond the road's edge.
inline constexpr float kRailThickness = 0.4f;

// Two rail strips along the spline; they build once the track has been generated.
void MakeRails(Platform::Spline& spline, float roadHalfWidth);

}  // namespace Racer::Scenes
