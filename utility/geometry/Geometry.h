#pragma once
// 2D segment helpers.
#include <optional>

#include "platform/math/Types.h"

namespace Racer {

namespace Utility::Geometry {

struct LineSegment {
    Platform::Vector2 p0;
    Platform::Vector2 p1;
};

// The turn of a -> b -> c: +1 (collinear included) or -1, never 0.
int dir(const Platform::Vector2& a, const Platform::Vector2& b, const Platform::Vector2& c);
bool Intersects(const LineSegment& S, const LineSegment& P);
// Where the infinite lines through the segments cross; none when they are parallel.
std::optional<Platform::Vector2> IntersectionPoint(const LineSegment& S, const LineSegment& P);

}  // namespace Utility::Geometry

}  // namespace Racer
