#pragma once
// The procedural horse: a chestnut with a dark mane and tail, a white blaze and two white socks,
// about 1.6 m at the withers, facing +z with its hooves on the ground at its origin. Its body
// carries the head, the tail and the four legs, each on a pivot its gait turns.
namespace Platform {
class Transform;
}

namespace Racer {

class HorseGait;

HorseGait* BuildHorseFigure(Platform::Transform* parent);

}  // namespace Racer
