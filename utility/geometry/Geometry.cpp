/*
 * Tests segments for crossing by comparing turn directions, and finds where their lines meet by
 * solving two line equations.
 */
#include "utility/geometry/Geometry.h"

namespace Racer {

namespace Utility::Geometry {

int dir(const Platform::Vector2& a, const Platform::Vector2& b, const Platform::Vector2& c) {
    // The sign of a cross product: (0,0), (1,0), (1,1) gives 0 - 1 = -1, a left turn with y up.
    const float v = (b.y - a.y) * (c.x - b.x) - (b.x - a.x) * (c.y - b.y);
    return v >= 0 ? 1 : -1;
}

bool Intersects(const LineSegment& S, const LineSegment& P) {
    // The ends of each segment must turn differently about the other; exactly collinear segments
    // score +1 throughout and so do not cross.
    return dir(S.p0, S.p1, P.p1) != dir(S.p0, S.p1, P.p0) && dir(P.p0, P.p1, S.p1) != dir(P.p0, P.p1, S.p0);
}

std::optional<Platform::Vector2> IntersectionPoint(const LineSegment& S, const LineSegment& P) {
    const float A1 = S.p1.y - S.p0.y, B1 = S.p0.x - S.p1.x, C1 = A1 * S.p0.x + B1 * S.p0.y;
    const float A2 = P.p1.y - P.p0.y, B2 = P.p0.x - P.p1.x, C2 = A2 * P.p0.x + B2 * P.p0.y;
    const float det = A1 * B2 - B1 * A2;
    // A zero-length segment also ends here, as both its coefficients are 0.
    if (det == 0) return std::nullopt;
    return Platform::Vector2((B2 * C1 - B1 * C2) / det, (A1 * C2 - A2 * C1) / det);
}

}  // namespace Utility::Geometry

}  // namespace Racer
