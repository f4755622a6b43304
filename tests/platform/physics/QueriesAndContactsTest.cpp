/*
 * Drives the physics API the way game code does and checks what comes back: casts and overlaps
 * against colliders, and the trigger and collision callbacks that stepping delivers. A test builds
 * a small scene of objects in the fixture's world, steps it when motion or callbacks are needed,
 * then queries it or reads the counts that Recorder components gathered. Scenes are laid out so
 * that expected distances follow from positions and sizes by hand. Where ray queries can be
 * answered by two different routes, the same rays are sent down both and the answers compared.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "tests/platform/physics/PhysicsTestUtil.h"

using namespace Platform;
using namespace PhysicsTest;

namespace {
// GoogleTest builds a new fixture for each test, so a test starts with an empty world and its own
// counts. Objects are created and casts made without naming a world; the member here is the one
// they land in.
class PhysicsQueryTest : public ::testing::Test {
protected:
    // The fixed seed makes anything drawn from Random repeat from run to run, so a failure can be
    // reproduced.
    void SetUp() override {
        Log::SetConsole(false);
        Random::InitState(3);
    }
    // Passes the world's own fixed step length as the elapsed time, so durations in the tests are
    // written as numbers of steps.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(world.time().fixedDeltaTime);
    }
    // No Rigidbody is added, which is what makes the box static. The size is left at its default,
    // and the tests count on that being a unit cube: a box placed at z = 3 has its near face at
    // 2.5. The caller gets a plain pointer to the component, which belongs to its object.
    static BoxCollider* StaticBox(const Vector3& pos, int layer, bool trigger) {
        auto* go = GameObject::Create(trigger ? "Trigger" : "Wall");
        go->layer = layer;
        go->transform().SetPosition(pos);
        auto* b = go->AddComponent<BoxCollider>();
        b->SetIsTrigger(trigger);
        return b;
    }
    World world;
};
}  // namespace

// The trigger stands in front of the wall on the same line, so the collider that is hit shows
// which filter applied: the trigger if it counts, the wall if only the trigger is filtered out,
// nothing if both are.
TEST_F(PhysicsQueryTest, MaskedCastsHitAndMissByLayerAndTriggerRule) {
    BoxCollider* trigger = StaticBox({0, 0, 3}, 4, true);  // face at 2.5
    BoxCollider* wall = StaticBox({0, 0, 6}, 3, false);    // face at 5.5
    const int L3 = 1 << 3, L4 = 1 << 4;
    using Q = QueryTriggerInteraction;
    // A null `expected` means that both casts must miss. The global switch matters only in the
    // UseGlobal rows; the Ignore and Collide rows set it the opposite way at least once to show
    // that the explicit choice wins.
    struct Case {
        int mask;
        Q qti;
        bool globalHitsTriggers;
        BoxCollider* expected;
    } cases[] = {
        {Physics::AllLayers, Q::UseGlobal, true, trigger},
        {Physics::AllLayers, Q::UseGlobal, false, wall},
        {Physics::AllLayers, Q::Ignore, true, wall},
        {Physics::AllLayers, Q::Collide, false, trigger},
        {L3, Q::Collide, true, wall},
        {L4, Q::Collide, true, trigger},
        {L4, Q::Ignore, true, nullptr},
        {L4, Q::UseGlobal, false, nullptr},
        {0, Q::Collide, true, nullptr},
        {~(L3 | L4), Q::Collide, true, nullptr},
    };
    for (const Case& c : cases) {
        // Set anew for each row, so that no row depends on the setting left by the one before.
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        const std::string what = "mask " + std::to_string(c.mask) + " qti " + std::to_string(int(c.qti)) + " global " +
                                 std::to_string(c.globalHitsTriggers);
        RaycastHit ray, sphere;
        const bool rayHit = Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), ray, 100, c.mask, c.qti);
        const bool sphereHit = Physics::SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, sphere, 100, c.mask, c.qti);
        ASSERT_EQ(rayHit, c.expected != nullptr) << what;
        ASSERT_EQ(sphereHit, c.expected != nullptr) << what;
        // After a miss there is no hit to inspect.
        if (!c.expected) continue;
        EXPECT_EQ(ray.collider.get(), c.expected) << what;
        EXPECT_EQ(sphere.collider.get(), c.expected) << what;
        const float face = c.expected == trigger ? 2.5f : 5.5f;
        EXPECT_NEAR(ray.distance, face, 1e-3f) << what;
        EXPECT_NEAR(ray.point.z, face, 1e-3f) << what;
        EXPECT_NEAR(ray.normal.z, -1, 1e-4f) << what;
        // A sphere cast reports how far the centre travelled, which is one radius short of the
        // face: 2.5 - 0.25 = 2.25 for the trigger. The tolerance is wider than the ray's.
        EXPECT_NEAR(sphere.distance, face - 0.25f, 2e-2f) << what;
        EXPECT_EQ(ray.rigidbody.get(), nullptr);
    }
    // Out of reach.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), 2.0f));
}

// The third box spans x 4.5 to 5.5, off the ray, so it must not appear in either result. The two
// hits are expected nearest first.
TEST_F(PhysicsQueryTest, RaycastAllAndOverlapSphere) {
    BoxCollider* near = StaticBox({0, 0, 3}, 0, false);
    BoxCollider* far = StaticBox({0, 0, 8}, 0, false);
    StaticBox({5, 0, 3}, 0, false);
    auto hits = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 100);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider.get(), near);
    EXPECT_EQ(hits[1].collider.get(), far);
    // Covers z 3.2 to 5.2: it reaches into the near box, which ends at 3.5, and stops well short
    // of the far one, which begins at 7.5.
    auto found = Physics::OverlapSphere({0, 0, 4.2f}, 1.0f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], near);
    // Covers z 5.3 to 5.7, entirely within the gap between the boxes.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5.5f}, 0.2f).empty());
}

TEST_F(PhysicsQueryTest, MeshFloorIsOneSidedAndFollowsMeshEdits) {
    GameObject* floor = Floor(8, 10);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({1.3f, 5, 0.2f}, {0, -1, 0}), hit));
    EXPECT_NEAR(hit.distance, 5, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    EXPECT_GE(hit.triangleIndex, 0);
    // The same column of floor, approached against its facing side, must not count as a hit.
    EXPECT_FALSE(Physics::Raycast(Ray({1.3f, -5, 0.2f}, {0, 1, 0}), hit));  // from below
    // Raise the mesh: the collider is rebuilt from the new version.
    auto mesh = floor->GetComponent<MeshCollider>()->sharedMesh();
    for (auto& v : mesh->vertices) v.y += 2;
    // The vertices were edited in place, so this call is what marks the mesh as a new version; the
    // step after it runs before the next cast.
    mesh->MarkChanged();
    Steps(1);
    ASSERT_TRUE(Physics::Raycast(Ray({1.3f, 5, 0.2f}, {0, -1, 0}), hit));
    // The surface rose from 0 to 2, so a ray from y = 5 now travels 3.
    EXPECT_NEAR(hit.distance, 3, 1e-4f);
    // Moving a static collider's transform shows after a step.
    floor->transform().SetPosition({0, -1, 0});
    // No step runs here: the sync alone has to bring the new position to the collider. The surface
    // is then at 2 - 1 = 1, and the ray from y = 5 travels 4.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(Ray({1.3f, 5, 0.2f}, {0, -1, 0}), hit));
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
}

// The zone spans z 4.5 to 5.5 and the ball has radius 0.25, so they overlap while the ball's
// centre is between 4.25 and 5.75. At 5 units/s that lasts 0.3 s, long enough for several stay
// callbacks between the single enter and the single exit.
TEST_F(PhysicsQueryTest, TriggerFiresOnceOnEntryAndOnceOnExit) {
    Physics::SetGravity({0, 0, 0});
    BoxCollider* zone = StaticBox({0, 0, 5}, 0, true);
    auto* zoneRec = zone->gameObject().AddComponent<Recorder>();
    Rigidbody* ball = Ball({0, 0, 0}, 0.25f);
    auto* ballRec = ball->gameObject().AddComponent<Recorder>();
    ball->SetVelocity({0, 0, 5});
    Steps(100);                                    // through the volume and out again
    EXPECT_GT(ball->transform().position().z, 8);  // a trigger does not stop it
    EXPECT_NEAR(ball->velocity().z, 5, 1e-4f);
    // Both sides must hear the same events, whether the object carries the trigger or merely
    // passes through it.
    for (Recorder* r : {zoneRec, ballRec}) {
        EXPECT_EQ(r->triggerEnter, 1);
        EXPECT_EQ(r->triggerExit, 1);
        EXPECT_GT(r->triggerStay, 3);
        EXPECT_EQ(r->collisionEnter, 0);
    }
    ASSERT_EQ(zoneRec->triggerOthers.size(), 1u);
    // The callback hands over the other party's collider, so the zone sees the ball and the ball
    // sees the zone.
    EXPECT_EQ(zoneRec->triggerOthers[0], ball->GetComponent<SphereCollider>());
    EXPECT_EQ(ballRec->triggerOthers[0], zone);
}

TEST_F(PhysicsQueryTest, CollisionContactsCarryPointsNormalsAndImpulses) {
    GameObject* floor = Floor(4, 20);
    auto* floorRec = floor->AddComponent<Recorder>();
    Rigidbody* ball = Ball({0, 3, 0}, 0.5f, 2);
    auto* ballRec = ball->gameObject().AddComponent<Recorder>();
    Steps(60);
    // These stop the test before `enters[0]` is read from an empty list.
    ASSERT_EQ(ballRec->collisionEnter, 1);
    ASSERT_EQ(floorRec->collisionEnter, 1);
    // Refers into the recorder's own list, so it is read before the later steps, which could add
    // to that list.
    const Collision& c = ballRec->enters[0];
    EXPECT_EQ(c.collider.get(), floor->GetComponent<MeshCollider>());
    EXPECT_EQ(c.gameObject.get(), floor);
    EXPECT_EQ(c.rigidbody.get(), nullptr);
    ASSERT_GE(c.contactCount(), 1);
    EXPECT_NEAR(c.GetContact(0).point.y, 0, 0.1f);    // midway between the surfaces
    EXPECT_NEAR(c.GetContact(0).normal.y, 1, 1e-3f);  // towards the ball
    EXPECT_LE(c.GetContact(0).separation, 0.01f);
    // Fell about 2.5 units: ~7 units/s, the floor's velocity minus the ball's points up.
    EXPECT_GT(c.relativeVelocity.y, 5);
    // The floor stopped a ball of mass 2 moving at ~7: an impulse of about 14, upwards.
    EXPECT_GT(c.impulse.y, 8);
    // The bounds 8 and 20 leave room around the estimate of 14 for the solver and the exact speed
    // at landing.
    EXPECT_LT(c.impulse.y, 20);
    // The floor's view of the same contact is the mirror image: the ball is now the other body,
    // and the normal and impulse point the opposite way.
    const Collision& f = floorRec->enters[0];
    EXPECT_EQ(f.rigidbody.get(), ball);
    EXPECT_NEAR(f.GetContact(0).normal.y, -1, 1e-3f);
    EXPECT_NEAR(f.impulse.y, -c.impulse.y, 1e-4f);
    EXPECT_GT(ballRec->collisionStay, 10);
    EXPECT_EQ(ballRec->collisionExit, 0);
    // Lifting it away ends the contact once.
    ball->SetPosition({0, 10, 0});
    // The ball was teleported, not pushed, so these steps are what let the world notice that the
    // surfaces have parted.
    Steps(2);
    EXPECT_EQ(ballRec->collisionExit, 1);
    EXPECT_EQ(floorRec->collisionExit, 1);
}

// The root has the Rigidbody but no collider, and the child has the collider but no Rigidbody. The
// contact therefore comes from the child's sphere alone, yet both recorders must hear it, and once
// each.
TEST_F(PhysicsQueryTest, CompoundChildContactsReachBothObjects) {
    Floor(4, 20);
    auto* root = GameObject::Create("Body");
    root->transform().SetPosition({0, 2, 0});
    root->AddComponent<Rigidbody>();
    auto* rootRec = root->AddComponent<Recorder>();
    auto* child = GameObject::Create("Wheel", &root->transform());
    child->AddComponent<SphereCollider>();
    auto* childRec = child->AddComponent<Recorder>();
    Steps(60);
    EXPECT_EQ(rootRec->collisionEnter, 1);
    EXPECT_EQ(childRec->collisionEnter, 1);
}

TEST_F(PhysicsQueryTest, BouncinessAndFrictionFromMaterials) {
    Floor(4, 20);
    Rigidbody* ball = Ball({0, 3, 0});
    auto rubber = std::make_shared<PhysicsMaterial>();
    rubber->bounciness = 1;
    // Maximum keeps the ball's full bounciness whatever the floor's own material would bring to
    // the mix.
    rubber->bounceCombine = PhysicsMaterial::Combine::Maximum;
    ball->GetComponent<SphereCollider>()->SetMaterial(rubber);
    float peakAfterBounce = 0;
    bool bounced = false;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        if (ball->velocity().y > 1) bounced = true;
        // Heights count only once the ball is moving up, so the starting height of 3 cannot pass
        // for the peak of the bounce.
        if (bounced) peakAfterBounce = std::max(peakAfterBounce, ball->transform().position().y);
    }
    EXPECT_TRUE(bounced);
    EXPECT_GT(peakAfterBounce, 2.0f);
    // Both sides ask for Average: (0.2 + 0.6) / 2 = 0.4.
    EXPECT_FLOAT_EQ(PhysicsMaterial::CombineValues(0.2f, PhysicsMaterial::Combine::Average, 0.6f,
                                                   PhysicsMaterial::Combine::Average),
                    0.4f);
    // When the two sides disagree, Multiply wins over Average: 0.2 * 0.6 = 0.12.
    EXPECT_FLOAT_EQ(PhysicsMaterial::CombineValues(0.2f, PhysicsMaterial::Combine::Average, 0.6f,
                                                   PhysicsMaterial::Combine::Multiply),
                    0.12f);
}

TEST_F(PhysicsQueryTest, DestroyedCollidersLeaveTheWorld) {
    BoxCollider* wall = StaticBox({0, 0, 3}, 0, false);
    EXPECT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), 10));
    Destroy(&wall->gameObject());
    // The step gives the destruction its chance to take effect before the world is queried again.
    Steps(1);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), 10));
    // The wall was the only collider, so nothing at all may remain registered.
    EXPECT_EQ(PhysicsWorld::Of(world).objectCount(), 0);
}

TEST_F(PhysicsQueryTest, BadMeshesAreLoggedNotFatal) {
    LogCapture capture;
    auto* go = GameObject::Create("Broken");
    auto* mc = go->AddComponent<MeshCollider>();
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    mesh->indices = {0, 2, 7};  // out of range
    mc->SetSharedMesh(mesh);
    // The ray goes down at (0.2, 0.2), within the triangle the three vertices outline, so a miss
    // shows that the bad mesh provided no surface.
    EXPECT_FALSE(Physics::Raycast(Ray({0.2f, 1, 0.2f}, {0, -1, 0}), 5));
    Steps(1);
    // The message has to name both the component and the object, so that the broken asset can be
    // found.
    EXPECT_TRUE(capture.Contains("MeshCollider on Broken"));
}

// Car and roof are one body with two colliders on different layers. The mask has to be applied to
// the collider, not to the body: with only the roof's layer the car's box is passed over, and the
// other way round.
TEST_F(PhysicsQueryTest, RaysPassBodiesWithNoColliderOnTheMask) {
    Floor(4, 20, 8);
    auto* car = GameObject::Create("Car");
    car->transform().SetPosition({0, 1, 0});
    car->AddComponent<BoxCollider>()->SetSize({2, 1, 4});  // top face at 1.5
    auto* rb = car->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    auto* roof = GameObject::Create("Roof", &car->transform());
    roof->layer = 5;
    roof->transform().localPosition = {0, 1, 0};
    auto* roofBox = roof->AddComponent<BoxCollider>();  // top face at 2.5
    roofBox->SetSize({1, 1, 1});
    struct Case {
        const char* name;
        Vector3 origin;
        int mask;
        // For the floor the test checks only that a MeshCollider was hit, which is enough because
        // the scene has no other.
        Collider* expected;  // null: the floor
        float distance;
    } cases[] = {
        {"from inside the car to the floor", {0, 1, 0}, 1 << 8, nullptr, 1},
        {"down onto the roof child", {0, 5, 0}, 1 << 5, roofBox, 2.5f},
        {"past the roof onto the car", {0, 5, 0}, 1 << 0, car->GetComponent<BoxCollider>(), 3.5f},
        {"past both onto the floor", {0, 5, 0}, 1 << 8, nullptr, 5},
    };
    Steps(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray(c.origin, {0, -1, 0}), hit, 10, c.mask, QueryTriggerInteraction::Ignore));
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        if (c.expected) {
            EXPECT_EQ(hit.collider.get(), c.expected);
            // The roof has no Rigidbody of its own, so a hit on it reports the car's.
            EXPECT_EQ(hit.rigidbody.get(), rb);
        } else {
            EXPECT_NE(dynamic_cast<MeshCollider*>(hit.collider.get()), nullptr);
        }
    }
}

TEST_F(PhysicsQueryTest, ListenerAddedDuringAContactHearsIt) {
    Floor(4, 20);
    Rigidbody* box = Box({0, 0.55f, 0});
    Steps(30);  // resting, nobody listening
    // Added only after the contact has settled, so the recorder can hear it go on but has missed
    // its start.
    auto* rec = box->gameObject().AddComponent<Recorder>();
    Steps(5);
    EXPECT_GT(rec->collisionStay, 0);
    EXPECT_EQ(rec->collisionEnter, 0);  // the contact began before
}

// Rays whose mask leaves out every static collider skip the broadphase and try the moving bodies
// one by one; they must find what the broadphase walk finds.
TEST_F(PhysicsQueryTest, RaysForMovingLayersFindWhatTheBroadphaseFinds) {
    constexpr int kMoving = 9, kGround = 8;
    // Nothing moves between the casts that are compared.
    Physics::SetGravity({0, 0, 0});
    Floor(10, 60, kGround);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 6; ++i) {
        // Even indices make boxes and odd ones balls, with sizes and positions that vary with i,
        // so the rays meet both kinds of shape at different places. For i = 1 that is a ball of
        // radius 0.7 at x = -6, z = -3.
        Rigidbody* rb = i % 2 ? Ball({-10.0f + 4 * i, 2.5f, 3.0f * i - 6}, 0.5f + 0.2f * i)
                              : Box({-10.0f + 4 * i, 2.5f, 6.0f - 2 * i}, {1 + 0.3f * i, 1, 2});
        rb->gameObject().layer = kMoving;
        bodies.push_back(rb);
    }
    // A compound: a child box on the moving layer under a body on another layer.
    Rigidbody* carrier = Box({4, 2, -8});
    auto* child = GameObject::Create("Child", &carrier->transform());
    // Only the child is on the moving layer; the carrier keeps its own, so a hit on the carrier's
    // box would be a mistake.
    child->layer = kMoving;
    child->transform().localPosition = {0, 1.5f, 0};
    child->AddComponent<BoxCollider>()->SetSize({2, 1, 2});
    Steps(3);

    // Built once and reused, so that the runs being compared cast identical rays.
    auto rays = [] {
        Random::InitState(11);
        std::vector<Ray> out;
        for (int i = 0; i < 200; ++i) {
            const Vector3 from(Random::Range(-20.0f, 20.0f), Random::Range(0.2f, 4.0f), Random::Range(-20.0f, 20.0f));
            const Vector3 to(Random::Range(-15.0f, 15.0f), Random::Range(0.0f, 2.0f), Random::Range(-15.0f, 15.0f));
            // The direction is left at its full length and not normalised, so the casts also have
            // to cope with that.
            out.emplace_back(from, to - from);
        }
        return out;
    }();
    // Flattens all results into one list that can be compared whole. For the nearest hit,
    // distance, normal.y and point.x are packed into a Vector3; for the RaycastAll hits that
    // follow, just the distance.
    auto cast = [&] {
        std::vector<std::pair<Collider*, Vector3>> hits;
        for (const Ray& r : rays) {
            RaycastHit hit;
            if (Physics::Raycast(r, hit, 40, 1 << kMoving, QueryTriggerInteraction::Ignore))
                hits.emplace_back(hit.collider.get(), Vector3(hit.distance, hit.normal.y, hit.point.x));
            for (const RaycastHit& h : Physics::RaycastAll(r, 40, 1 << kMoving, QueryTriggerInteraction::Ignore))
                hits.emplace_back(h.collider.get(), Vector3(h.distance, 0, 0));
        }
        return hits;
    };
    const auto direct = cast();
    size_t found = 0;
    for (const auto& [c, v] : direct) found += c != nullptr;
    // Without enough hits the comparisons below would pass while proving nothing.
    ASSERT_GT(found, 20u);  // the rays do meet the bodies

    // A static collider on the mask's layer, out of every ray's reach: the casts walk the
    // broadphase again.
    BoxCollider* far = StaticBox({500, 0, 500}, 0, false);
    Steps(1);
    // The far box is on layer 0, outside the mask, so the results must be identical, not merely
    // close.
    EXPECT_EQ(cast(), direct) << "static collider on another layer";
    far->gameObject().layer = kMoving;  // read as the casts run, without a step
    const auto walked = cast();
    // Checked first because the loop indexes both lists together.
    ASSERT_EQ(walked.size(), direct.size());
    for (size_t i = 0; i < direct.size(); ++i) {
        EXPECT_EQ(walked[i].first, direct[i].first) << i;
        EXPECT_EQ(walked[i].second, direct[i].second) << i;
    }
    // And a static collider moved onto the mask's layer is hit at once.
    BoxCollider* wall = StaticBox({0, 1, 30}, 0, false);
    Steps(1);
    const Ray atWall({0, 1, 20}, {0, 0, 1});
    // The wall's near face is 9.5 ahead, well within reach, so only its layer can cause this miss.
    EXPECT_FALSE(Physics::Raycast(atWall, 20, 1 << kMoving));
    wall->gameObject().layer = kMoving;
    // Taken off the mask's layer again, which leaves the wall as the only static collider on it.
    far->gameObject().layer = 0;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(atWall, hit, 20, 1 << kMoving, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider.get(), wall);
}

// A hold reads the fixed colliders' layers once for the casts made while it lives: what it read
// must not outlive it, and a collider made during it is read with the rest.
TEST_F(PhysicsQueryTest, HeldLayersAreReadAfreshByTheNextHold) {
    constexpr int kMoving = 9;
    BoxCollider* wall = StaticBox({0, 1, 30}, 0, false);
    Steps(1);
    const Ray atWall({0, 1, 20}, {0, 0, 1});
    {
        // Holds last as long as their scope. The inner one ends first, and the outer must go on
        // working after it.
        const Physics::HeldLayers outer;
        {
            const Physics::HeldLayers inner;
            EXPECT_FALSE(Physics::Raycast(atWall, 20, 1 << kMoving));
        }
        EXPECT_FALSE(Physics::Raycast(atWall, 20, 1 << kMoving));
    }
    // Changed only after both holds have ended, so a later cast that still misses would be using
    // layers read by one of them.
    wall->gameObject().layer = kMoving;
    EXPECT_TRUE(Physics::Raycast(atWall, 20, 1 << kMoving)) << "outside a hold a layer counts at once";
    {
        const Physics::HeldLayers hold;
        EXPECT_TRUE(Physics::Raycast(atWall, 20, 1 << kMoving)) << "the last hold's reading was kept";
        const Ray atPost({10, 1, 20}, {0, 0, 1});
        // A cast has already run under this hold when the box is made, so an earlier reading
        // cannot include it. No step runs before it is cast at.
        StaticBox({10, 1, 25}, 5, false);
        EXPECT_TRUE(Physics::Raycast(atPost, 20, 1 << 5)) << "a collider made during the hold";
    }
}

// A ray at a moving sphere (a kinematic trigger off its object's origin, as the race's pickups
// are) is solved exactly: where it enters, with the outward normal; nothing from inside, past
// its reach, or beside it; and within a hair of what the broadphase walk's convex cast finds.
TEST_F(PhysicsQueryTest, RaysMeetAMovingSphereWhereItIs) {
    constexpr int kLayer = 13;
    Physics::SetGravity({0, 0, 0});
    auto* go = GameObject::Create("Pickup");
    go->layer = kLayer;
    go->transform().SetPosition({2, 0, 10});
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->SetRadius(1.5f);
    sphere->SetCenter({0, 1, 0});
    sphere->SetIsTrigger(true);
    auto* rb = go->AddComponent<Rigidbody>();
    // The body, though kinematic, is what makes this a moving object and not a static collider.
    rb->SetIsKinematic(true);
    rb->useGravity = false;
    Steps(1);
    // The object's position (2, 0, 10) plus the collider's offset (0, 1, 0).
    const Vector3 centre(2, 1, 10);
    struct Case {
        const char* what;
        Vector3 from, direction;
        float reach;
        bool hit;
        float distance;
        Vector3 normal;
    };
    // Distances follow from the centre (2, 1, 10) and radius 1.5. Head on: 10 - 1.5 = 8.5, so a
    // reach of 8.4 falls just short. From above: 9 - 2.5 = 6.5. With 0.9 of sideways offset the
    // surface is sqrt(1.5² - 0.9²) = 1.2 before the centre, hence 10 - 1.2. An offset of 1.6
    // exceeds the radius and misses. The last ray starts at z = 12, beyond the back of the sphere
    // at 11.5.
    const Case cases[] = {
        {"head on", {2, 1, 0}, {0, 0, 1}, 20, true, 8.5f, {0, 0, -1}},
        {"from above", {2, 9, 10}, {0, -1, 0}, 20, true, 6.5f, {0, 1, 0}},
        {"off its centre", {2.9f, 1, 0}, {0, 0, 1}, 20, true, 10 - 1.2f, Vector3(0.9f, 0, -1.2f) / 1.5f},
        {"beside it", {3.6f, 1, 0}, {0, 0, 1}, 20, false, 0, {}},
        {"short of it", {2, 1, 0}, {0, 0, 1}, 8.4f, false, 0, {}},
        {"from inside", {2, 1.5f, 10}, {0, 0, 1}, 20, false, 0, {}},
        {"going away", {2, 1, 12}, {0, 0, 1}, 20, false, 0, {}},
    };
    // Runs the whole table under one label and tolerance. A failed ASSERT returns from this lambda
    // only, so the other path is still checked.
    auto check = [&](const char* path, float tolerance) {
        for (const Case& c : cases) {
            RaycastHit hit;
            const bool got =
                Physics::Raycast(Ray(c.from, c.direction), hit, c.reach, 1 << kLayer, QueryTriggerInteraction::Collide);
            ASSERT_EQ(got, c.hit) << path << ": " << c.what;
            if (!got) continue;
            EXPECT_EQ(hit.collider.get(), sphere) << path << ": " << c.what;
            EXPECT_NEAR(hit.distance, c.distance, tolerance) << path << ": " << c.what;
            // Directions get ten times the tolerance allowed for distances and points.
            EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0, 10 * tolerance) << path << ": " << c.what;
            EXPECT_NEAR(glm::distance(hit.point, c.from + Math3D::Normalized(c.direction) * c.distance), 0, tolerance)
                << path << ": " << c.what;
            EXPECT_NEAR(glm::distance(hit.point, centre), 1.5f, tolerance) << path << ": " << c.what;
        }
    };
    // The scene has no static collider yet, so the mask cannot match one.
    check("moving bodies", 1e-4f);
    // A static collider on the layer, far off: the rays walk the broadphase and its convex cast.
    StaticBox({500, 0, 500}, kLayer, false);
    Steps(1);
    // Same table, same answers, with a looser tolerance for the convex cast than for the exact
    // solution.
    check("broadphase", 2e-3f);
}
