/*
 * Checks the segment intersection test, the crossing point of the infinite lines through two
 * segments, and the turn direction of three points.
 */
#include <gtest/gtest.h>

#include "utility/geometry/Geometry.h"

using namespace Racer;

namespace G = Utility::Geometry;
using Platform::Vector2;

namespace {

TEST(GeometryTest, IntersectionOfSegments) {
    struct Case {
        G::LineSegment s, p;
        bool intersects;
    };
    const Case cases[] = {
        {{{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}, true},
        {{{0, 0}, {1, 1}}, {{3, 0}, {2, 1}}, false},  // the lines cross, the segments do not
        {{{0, 0}, {2, 0}}, {{0, 1}, {2, 1}}, false},  // parallel
    };
    for (const Case& c : cases) EXPECT_EQ(G::Intersects(c.s, c.p), c.intersects);
}

TEST(GeometryTest, CrossingPointOfTheLines) {
    auto p = G::IntersectionPoint({{0, 0}, {2, 2}}, {{0, 2}, {2, 0}});
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->x, 1);
    EXPECT_FLOAT_EQ(p->y, 1);
    // The infinite lines: beyond the segments' ends.
    auto q = G::IntersectionPoint({{0, 0}, {1, 1}}, {{3, 0}, {2, 1}});
    // The lines are y = x and y = 3 - x, which meet at x = 1.5, past the first segment's end at 1.
    ASSERT_TRUE(q);
    EXPECT_FLOAT_EQ(q->x, 1.5f);
}

TEST(GeometryTest, ParallelSegmentsHaveNoPointEvenWhenOverlapping) {
    // These share the stretch from x = 1 to 2, but no single point, so the result is empty.
    EXPECT_FALSE(G::IntersectionPoint({{0, 0}, {2, 0}}, {{1, 0}, {3, 0}}));
    EXPECT_FALSE(G::IntersectionPoint({{0, 0}, {2, 0}}, {{0, 1}, {2, 1}}));
}

// Collinear points share the result 1 with a clockwise turn (y up), so callers cannot detect
// collinearity from it. A counterclockwise turn gives -1.
TEST(GeometryTest, DirectionIsNeverZero) {
    EXPECT_EQ(G::dir({0, 0}, {1, 1}, {2, 2}), 1);
    EXPECT_EQ(G::dir({0, 0}, {1, 0}, {2, 1}), -1);
    EXPECT_EQ(G::dir({0, 0}, {1, 0}, {2, -1}), 1);
}

}  // namespace
