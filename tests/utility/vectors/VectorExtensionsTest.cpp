/*
 * Checks the vector helpers with small inputs whose results can be worked out by hand. Values
 * expected to be exact are compared for equality, and those that may carry rounding within a small
 * tolerance. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "utility/vectors/Vector2Extensions.h"
#include "utility/vectors/Vector3Extensions.h"

using namespace Racer;

namespace V = Utility::Vectors;
using Platform::Vector2;
using Platform::Vector3;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

TEST(VectorExtensionsTest, BuildersKeepAndDropTheNamedAxes) {
    const Vector3 v(1, 2, 3);
    EXPECT_EQ(V::XZ(2.5f), Vector3(2.5f, 0, 2.5f));
    EXPECT_EQ(V::YZ(2), Vector3(0, 2, 2));
    EXPECT_EQ(V::XYZ(std::tuple{1, 2, 3}), v);
    EXPECT_EQ(V::XZ(v), Vector3(1, 0, 3));
    EXPECT_EQ(V::XY(v), Vector3(1, 2, 0));
    EXPECT_EQ(V::oYZ(v), Vector2(2, 3));
    EXPECT_EQ(V::X_Z(v), Vector2(1, 3));
    // X_Y puts the extra value in y and moves the second component to z, while XY_ puts it in z.
    EXPECT_EQ(V::X_Y(Vector2(4, 5), 7), Vector3(4, 7, 5));
    EXPECT_EQ(V::XY_(Vector2(4, 5), 7), Vector3(4, 5, 7));
    EXPECT_EQ(V::oY(3), Vector2(0, 3));
}

TEST(VectorExtensionsTest, MapsTouchOnlyTheirAxis) {
    const Vector3 v(1, -2, 3);
    auto twice = [](float x) { return 2 * x; };
    EXPECT_EQ(V::MapY(v, twice), Vector3(1, -4, 3));
    EXPECT_EQ(V::Map(v, twice), Vector3(2, -4, 6));
    // One function per axis: Pass keeps x at 1, y doubles from -2 to -4 and z changes sign.
    EXPECT_EQ(V::Map(v, V::Pass, twice, [](float x) { return -x; }), Vector3(1, -4, -3));
    EXPECT_EQ(V::MapX(Vector2(3, 4), twice), Vector2(6, 4));
}

TEST(VectorExtensionsTest, ProjectionsOnAZeroNormal) {
    const Vector3 v(1, 2, 3);
    // A zero normal has no direction, and dividing by its squared length would give NaN. The
    // projection is zero instead, so Planar returns the vector unchanged.
    EXPECT_EQ(V::Project(v, Vector3(0, 0, 0)), Vector3(0, 0, 0));
    EXPECT_EQ(V::Planar(v, Vector3(0, 0, 0)), v);
    // The normal has length 2 to show that its length does not matter: the dot product 4 over the
    // squared length 4 gives 1 times the normal.
    ExpectNear(V::Project(v, Vector3(0, 2, 0)), Vector3(0, 2, 0), "project on y");
    ExpectNear(V::Planar(v, Vector3(0, 2, 0)), Vector3(1, 0, 3), "planar to y");
    ExpectNear(V::Reflect(Vector3(1, -1, 0), Vector3(0, 1, 0)), Vector3(1, 1, 0), "reflect");
}

TEST(VectorExtensionsTest, ClampToOnlyShortens) {
    EXPECT_EQ(V::ClampTo(Vector3(3, 4, 0), 10), Vector3(3, 4, 0));
    ExpectNear(V::ClampTo(Vector3(3, 4, 0), 1), Vector3(0.6f, 0.8f, 0), "clamped");
    // The vector is exactly 5 long, so a limit of 5 must leave it untouched.
    EXPECT_EQ(V::ClampTo(Vector3(3, 4, 0), 5), Vector3(3, 4, 0));
    const Vector2 c = V::ClampTo(Vector2(0, 8), 2);
    EXPECT_FLOAT_EQ(c.y, 2);
}

TEST(VectorExtensionsTest, ProductsAndReductions) {
    EXPECT_EQ(V::Cross(Vector3(1, 0, 0), Vector3(0, 1, 0)), Vector3(0, 0, 1));
    EXPECT_EQ(V::Dot(Vector3(1, 2, 3), Vector3(4, 5, 6)), 32);
    EXPECT_EQ(V::Minimum(Vector3(3, -1, 2)), -1);
    EXPECT_EQ(V::Maximum(Vector2(3, 7)), 7);
    EXPECT_EQ(V::Volume(Vector3(2, 3, 4)), 24);
    // The differences are 1, 2 and 0, and 1 + 4 + 0 = 5: the squared distance, with no root taken.
    EXPECT_EQ(V::CompDist(Vector3(1, 1, 1), Vector3(2, 3, 1)), 5);
    EXPECT_EQ(V::Divide(Vector3(2, 4, 6), 2, 4, 3), Vector3(1, 1, 2));
}

TEST(VectorExtensionsTest, SmoothStepClampsAndEases) {
    const Vector3 a(0, 0, 0), b(10, 20, 30);
    EXPECT_EQ(V::SmoothStep(a, b, -1), a);
    EXPECT_EQ(V::SmoothStep(a, b, 2), b);
    ExpectNear(V::SmoothStep(a, b, 0.5f), Vector3(5, 10, 15), "half");
    // The easing is t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625.
    ExpectNear(V::SmoothStep(a, b, 0.25f), b * 0.15625f, "quarter");
}

TEST(VectorExtensionsTest, RotateByIsCounterClockwise) {
    const Vector2 r = V::RotateBy(Vector2(1, 0), 90);
    EXPECT_NEAR(r.x, 0, 1e-6f);
    EXPECT_NEAR(r.y, 1, 1e-6f);
}

TEST(VectorExtensionsTest, DirectionLooksAlongTheVector) {
    const auto q = V::Direction(Vector3(1, 0, 0));
    ExpectNear(q * Vector3(0, 0, 1), Vector3(1, 0, 0), "forward");
    // A yaw of +90 degrees turns forward, +z, towards +x, which fixes the sign of the angle.
    ExpectNear(V::Rotation(Vector3(0, 90, 0)) * Vector3(0, 0, 1), Vector3(1, 0, 0), "euler yaw");
}

}  // namespace
