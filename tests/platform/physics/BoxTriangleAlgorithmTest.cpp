#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/BoxTriangleAlgorithm.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"

using namespace Platform;
using Kind = BoxTriangleResult::Kind;

namespace {

// Bullet's general convex test on the same cores (no margins), the reference for the shortcut.
btPointCollector General(const btVector3& half, const btVector3 tri[3]) {
    btBoxShape box(half);
    box.setMargin(0);
    btTriangleShape triangle(tri[0], tri[1], tri[2]);
    triangle.setMargin(0);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    btGjkPairDetector gjk(&box, &triangle, &simplex, &depth);
    btDiscreteCollisionDetectorInterface::ClosestPointInput in;
    in.m_transformA.setIdentity();
    in.m_transformB.setIdentity();
    btPointCollector out;
    gjk.getClosestPoints(in, out, nullptr);
    return out;
}

btVector3 RandomPoint(float extent) {
    return btVector3(Random::Range(-extent, extent), Random::Range(-extent, extent), Random::Range(-extent, extent));
}

}  // namespace

TEST(BoxTriangleClosest, HandPickedConfigurations) {
    const btVector3 half(1, 0.5f, 2);
    struct Case {
        std::string name;
        btVector3 tri[3];
        Kind kind;
        float distance;    // Closest only
        btVector3 normal;  // Closest only
    };
    const Case cases[] = {
        // A big triangle 0.1 below the bottom face: four tied corners, normal straight up.
        {"flat below", {{-10, -0.6f, -10}, {10, -0.6f, -10}, {0, -0.6f, 10}}, Kind::Closest, 0.1f, {0, 1, 0}},
        // Same triangle wound the other way round.
        {"flat below, flipped winding",
         {{-10, -0.6f, -10}, {0, -0.6f, 10}, {10, -0.6f, -10}},
         Kind::Closest,
         0.1f,
         {0, 1, 0}},
        // A small triangle whose corner pokes up at the bottom face.
        {"vertex under face", {{0.2f, -0.7f, 0.1f}, {3, -2, 0}, {0, -2, 3}}, Kind::Closest, 0.2f, {0, 1, 0}},
        // A triangle in x = 1.3, to the side of the box.
        {"beside +x face", {{1.3f, -5, -5}, {1.3f, 5, -5}, {1.3f, 0, 5}}, Kind::Closest, 0.3f, {-1, 0, 0}},
        // A slope falling away under the box's right bottom edge: that edge is the nearest part.
        {"edge over slope",
         {{1.5f, -0.55f, -5}, {1.5f, -0.55f, 5}, {-5, -6, 0}},
         Kind::Closest,
         0.3591f,
         btVector3(-5.45f, 6.5f, 0).normalized()},
        // Crossing edges: a triangle edge rising towards the box's bottom front edge.
        {"edge across edge",
         {{0, -0.0707f, -2.5707f}, {0, -1.0707f, -1.5707f}, {3, -3, -5}},
         Kind::Closest,
         0.1f,
         btVector3(0, 1, 1).normalized()},
        // The bottom edge at x = 1 runs beside the triangle's edge at x = 1.2, a little higher.
        {"edge beside edge",
         {{1.2f, -0.6f, -5}, {1.2f, -0.6f, 5}, {5, -0.6f, 0}},
         Kind::Closest,
         0.2236f,
         btVector3(-2, 1, 0).normalized()},
        // A triangle corner pointing at the box corner (1, -0.5, 2) along the diagonal.
        {"corner at corner",
         {{1.2f, -0.7f, 2.2f}, {3, -1, 5}, {4, -3, 2.5f}},
         Kind::Closest,
         0.3464f,
         btVector3(-1, 1, -1).normalized()},
        {"far away", {{0, -9, 0}, {1, -9, 0}, {0, -9, 1}}, Kind::Separated, 0, {0, 0, 0}},
        {"cutting through the box", {{-5, 0, -5}, {5, 0, -5}, {0, 0, 5}}, Kind::Undecided, 0, {0, 0, 0}},
        {"degenerate", {{0, -1, 0}, {1, -1, 0}, {2, -1, 0}}, Kind::Undecided, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoxTriangleResult r = BoxTriangleClosest(half, c.tri, 1.0f);
        if (c.kind == Kind::Undecided) {
            // Allowed to settle it only if it agrees with the general test.
            if (r.kind == Kind::Closest) {
                const btPointCollector g = General(half, c.tri);
                ASSERT_TRUE(g.m_hasResult);
                EXPECT_NEAR(r.distance, g.m_distance, 1e-3f);
            } else {
                EXPECT_EQ(r.kind, Kind::Undecided);
            }
            continue;
        }
        ASSERT_EQ(r.kind, c.kind);
        if (c.kind != Kind::Closest) continue;
        EXPECT_NEAR(r.distance, c.distance, 1e-3f);
        EXPECT_GT(r.normal.dot(c.normal), 0.9999f);
        const btPointCollector g = General(half, c.tri);
        ASSERT_TRUE(g.m_hasResult);
        EXPECT_NEAR(r.distance, g.m_distance, 1e-3f);
    }
}

TEST(BoxTriangleClosest, AgreesWithTheGeneralTestOnRandomPairs) {
    Random::InitState(11);
    int settled = 0, separated = 0, compared = 0, apart = 0, apartSettled = 0;
    for (int i = 0; i < 4000; ++i) {
        const btVector3 half(Random::Range(0.2f, 2.0f), Random::Range(0.2f, 2.0f), Random::Range(0.2f, 2.0f));
        const btVector3 centre = RandomPoint(4);
        const btVector3 tri[3] = {centre + RandomPoint(3), centre + RandomPoint(3), centre + RandomPoint(3)};
        const float reach = 0.5f;
        const BoxTriangleResult r = BoxTriangleClosest(half, tri, reach);
        const btPointCollector g = General(half, tri);
        // Pairs clearly apart but within reach are what the shortcut is for.
        if (g.m_hasResult && g.m_distance > 0.01f && g.m_distance < reach - 0.01f) {
            ++apart;
            if (r.kind != Kind::Undecided) ++apartSettled;
        }
        if (r.kind == Kind::Undecided) continue;
        ASSERT_TRUE(g.m_hasResult) << "pair " << i;
        ++compared;
        if (r.kind == Kind::Separated) {
            ++separated;
            EXPECT_GT(g.m_distance, reach - 1e-3f) << "pair " << i;
            continue;
        }
        ++settled;
        ASSERT_GT(g.m_distance, 0) << "pair " << i;
        EXPECT_NEAR(r.distance, g.m_distance, 1e-3f * (1 + g.m_distance)) << "pair " << i;
        EXPECT_GT(r.normal.dot(g.m_normalOnBInWorld), 0.999f) << "pair " << i;
        EXPECT_LT((r.pointOnTriangle - g.m_pointInWorld).length(), 1e-2f) << "pair " << i;
    }
    // Both outcomes really happen on this spread of pairs.
    EXPECT_GT(settled, 200);
    EXPECT_GT(separated, 200);
    EXPECT_GT(compared, settled + 200);
    ASSERT_GT(apart, 200);
    EXPECT_GE(apartSettled * 100, apart * 98);
}

TEST(BoxTriangleClosest, RestingBoxOverManyTrianglesIsSettledWithoutTheGeneralTest) {
    // A car-sized box 0.03 above a gently tilted grid of triangles, turned a little.
    const btVector3 half(0.96f, 0.46f, 1.96f);
    const btQuaternion turn(btVector3(0, 1, 0), 0.3f);
    const btTransform pose(turn * btQuaternion(btVector3(1, 0, 0), 0.01f), btVector3(0.3f, 0.49f, 0.2f));
    const btTransform toBox = pose.inverse();
    int settled = 0, total = 0;
    for (int z = -3; z < 3; ++z)
        for (int x = -3; x < 3; ++x)
            for (int half2 = 0; half2 < 2; ++half2) {
                auto ground = [&](float gx, float gz) { return btVector3(gx, 0.002f * gx, gz); };
                const float x0 = x * 1.5f, z0 = z * 1.5f, x1 = x0 + 1.5f, z1 = z0 + 1.5f;
                btVector3 world[3];
                if (half2 == 0)
                    world[0] = ground(x0, z0), world[1] = ground(x0, z1), world[2] = ground(x1, z0);
                else
                    world[0] = ground(x1, z0), world[1] = ground(x0, z1), world[2] = ground(x1, z1);
                const btVector3 tri[3] = {toBox(world[0]), toBox(world[1]), toBox(world[2])};
                const BoxTriangleResult r = BoxTriangleClosest(half, tri, 0.2f);
                const btPointCollector g = General(half, tri);
                if (!g.m_hasResult || g.m_distance > 0.2f) continue;  // not under the box
                ++total;
                if (r.kind != Kind::Closest) continue;
                ++settled;
                EXPECT_NEAR(r.distance, g.m_distance, 1e-3f);
            }
    ASSERT_GT(total, 6);
    EXPECT_GE(settled * 10, total * 7);  // the shortcut carries most of them
}

TEST(BoxTriangleAlgorithm, PhysicsWorldsUseItForBoxesAgainstMeshTriangles) {
    Log::SetConsole(false);
    World world;
    PhysicsWorldImpl& impl = PhysicsWorld::Of(world).impl();
    btBoxShape box(btVector3(1, 1, 1));
    btTriangleShape tri(btVector3(0, 0, 0), btVector3(1, 0, 0), btVector3(0, 0, 1));
    btCollisionObject a, b;
    a.setCollisionShape(&box);
    b.setCollisionShape(&tri);
    btCollisionObjectWrapper wa(nullptr, &box, &a, a.getWorldTransform(), -1, -1);
    btCollisionObjectWrapper wb(nullptr, &tri, &b, b.getWorldTransform(), -1, -1);
    btPersistentManifold* manifold = impl.dispatcher->getNewManifold(&a, &b);
    btCollisionAlgorithm* algo = impl.dispatcher->findAlgorithm(&wa, &wb, manifold, BT_CONTACT_POINT_ALGORITHMS);
    ASSERT_NE(algo, nullptr);
    EXPECT_NE(dynamic_cast<BoxTriangleAlgorithm*>(algo), nullptr);
    algo->~btCollisionAlgorithm();
    impl.dispatcher->freeCollisionAlgorithm(algo);
    impl.dispatcher->releaseManifold(manifold);
}
