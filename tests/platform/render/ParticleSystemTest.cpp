/*
 * Drives a ParticleSystem by hand through Play, Simulate, Emit and Stop, then reads back its
 * particle count, positions and velocities. Make hands out a system that is already playing but
 * silent, with motionless, long-lived particles, so a test switches on just the module it measures
 * and can expect exact counts. Modules are changed after Play, so the tests also rely on Simulate
 * picking up the values in force at each step. The last test skips Make and lets world.Step drive
 * the system with its default start behaviour.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/runtime/GameObject.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace Platform;

namespace {

class ParticleSystemTest : public RenderTest::Fixture {
protected:
    // The parameter hides the fixture's world member inside this method: here it only picks the
    // simulation space.
    ParticleSystem* Make(bool world = true) {
        GameObject* go = GameObject::Create("Particles");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.startLifetime = 100;  // nothing dies during a test unless asked
        ps->main.startSpeed = 0;
        ps->main.simulationSpace =
            world ? ParticleSystem::SimulationSpace::World : ParticleSystem::SimulationSpace::Local;
        ps->emission.rateOverTime = 0;
        // Playing starts before the caller adds rates or bursts; a burst set afterwards at time 0
        // still fires, because emission happens in the first Simulate.
        ps->Play();
        return ps;
    }
};

TEST_F(ParticleSystemTest, EmitsAtTheRateOverTime) {
    // The expected count is the whole part of rate * dt * steps. The last two cases need fractions
    // carried between steps: 0.5 * 0.5 * 3 = 0.75 gives none, and a fourth step completes the
    // first particle.
    const struct {
        float rate, dt;
        int steps;
        int expected;
    } cases[] = {
        {10, 0.1f, 10, 10}, {30, 1.0f / 30, 30, 30}, {7, 0.05f, 20, 7}, {0.5f, 0.5f, 3, 0}, {0.5f, 0.5f, 4, 1}};
    for (const auto& c : cases) {
        ParticleSystem* ps = Make();
        // The longest case runs 2 seconds, so none of them reaches the end of a cycle.
        ps->main.duration = 100;
        ps->emission.rateOverTime = c.rate;
        for (int i = 0; i < c.steps; ++i) ps->Simulate(c.dt);
        EXPECT_EQ(ps->particleCount(), c.expected) << "rate " << c.rate << " dt " << c.dt << " steps " << c.steps;
    }
}

TEST_F(ParticleSystemTest, EmitsOverDistanceAlongThePath) {
    ParticleSystem* ps = Make();
    ps->emission.rateOverDistance = 4;  // per unit travelled
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 0);  // standing still
    // Ten moves of 0.5 cover 5 units, and 4 particles per unit make 20.
    for (int i = 1; i <= 10; ++i) {
        ps->transform().SetPosition({0, 0, 0.5f * i});
        ps->Simulate(0.1f);
    }
    EXPECT_EQ(ps->particleCount(), 20);
    // Spread along the way, not heaped at the end.
    float minZ = 1e9f, maxZ = -1e9f;
    for (const auto& p : ps->particles()) {
        minZ = std::min(minZ, p.position.z);
        maxZ = std::max(maxZ, p.position.z);
    }
    // Particles placed only where a step ends would start at z = 0.5, so a smaller z proves that
    // positions are filled in between. At 4 per unit the spacing is 0.25.
    EXPECT_LT(minZ, 0.5f);
    EXPECT_NEAR(maxZ, 5.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, BurstsFireOnceAtTheirTimeAndAgainEachLoop) {
    ParticleSystem* ps = Make();
    ps->main.duration = 1;
    ps->main.loop = true;
    ps->emission.SetBurst(0, {0, 5, 1, 0.01f, 1});
    ps->emission.SetBurst(1, {0.52f, 3, 2, 0.1f, 1});  // at 0.52 and 0.62
    const float dt = 0.05f;
    std::vector<int> counts;
    // counts[i] is taken after (i + 1) * 0.05 seconds: counts[10] covers up to 0.55 and so
    // includes 0.52, while counts[12] reaches 0.65 and includes 0.62. One cycle adds 5 + 3 + 3 =
    // 11, two add 22.
    for (int i = 0; i < 40; ++i) {  // two cycles
        ps->Simulate(dt);
        counts.push_back(ps->particleCount());
    }
    EXPECT_EQ(counts[0], 5);   // time 0 fires on the first step after Play
    EXPECT_EQ(counts[9], 5);   // up to 0.5
    EXPECT_EQ(counts[10], 8);  // 0.52
    EXPECT_EQ(counts[11], 8);
    EXPECT_EQ(counts[12], 11);  // 0.62
    EXPECT_EQ(counts[19], 11);
    EXPECT_EQ(counts[20], 16);  // next cycle starts with the first burst again
    EXPECT_EQ(counts[39], 22);
}

TEST_F(ParticleSystemTest, BurstCountCanBeChangedBeforeReplay) {
    ParticleSystem* ps = Make();
    ps->main.duration = 0.2f;
    ps->main.loop = false;
    ps->emission.SetBurst(0, {0, 4, 1, 0.01f, 1});
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 4);
    ps->Play();  // still emitting: no restart
    // The total of 0.25 passes the duration of 0.2. A restart by the Play above would have fired
    // the burst again and given 8.
    ps->Simulate(0.15f);
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_FALSE(ps->isEmitting());  // the duration ran out
    EXPECT_TRUE(ps->isPlaying());    // but particles live on
    // The burst is read, edited and written back; the edit takes effect through SetBurst.
    auto b = ps->emission.GetBurst(0);
    b.count = 0;
    ps->emission.SetBurst(0, b);
    ps->Play();
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 4);  // a zero burst plays and adds nothing
    b.count = 10;
    ps->emission.SetBurst(0, b);
    // The new count comes too late for this run, whose time 0 has passed. Together with the 0.1
    // before it this step ends the run, so the next Play is a real restart and fires the 10 on top
    // of the 4 still alive.
    ps->Simulate(0.2f);
    ps->Play();
    ps->Simulate(0.05f);
    EXPECT_EQ(ps->particleCount(), 14);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndParticlesExpire) {
    ParticleSystem* ps = Make();
    ps->main.startLifetime = 0.5f;
    ps->emission.rateOverTime = 20;
    // Each step emits 20 * 0.1 = 2, and after 0.5 seconds none has outlived its lifetime yet,
    // hence 10.
    for (int i = 0; i < 5; ++i) ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 8);  // the two oldest reached their lifetime
    for (int i = 0; i < 5; ++i) ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    // Stopped means neither emitting nor holding live particles, so it becomes true only after the
    // last one expires.
    EXPECT_TRUE(ps->isStopped());
    // Emit adds its particles at once, without a Simulate and even on a stopped system.
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 3);
    // With true, Stop also removes the living particles, where the plain Stop above left them to
    // expire.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StartRangesAndForceOverLifetime) {
    ParticleSystem* ps = Make();
    ps->main.startSpeed = {2, 4};
    ps->main.startSize = {0.5f, 1.5f};
    ps->shape.shape = ParticleSystem::ShapeModule::Shape::Point;
    ps->forceOverLifetime.enabled = true;
    ps->forceOverLifetime.z = {-10, -6};
    ps->Emit(200);
    for (const auto& p : ps->particles()) {
        EXPECT_GE(glm::length(p.velocity), 2 - 1e-4f);
        EXPECT_LE(glm::length(p.velocity), 4 + 1e-4f);
        EXPECT_GE(p.size, 0.5f);
        EXPECT_LE(p.size, 1.5f);
    }
    std::vector<float> before;
    for (const auto& p : ps->particles()) before.push_back(p.velocity.z);
    ps->Simulate(0.5f);
    // Pairing by index works because nothing is born or dies in this step. A force between -10 and
    // -6 held for 0.5 seconds changes the velocity by -5 to -3.
    for (size_t i = 0; i < before.size(); ++i) {
        const float dv = ps->particles()[i].velocity.z - before[i];
        EXPECT_GE(dv, -5 - 1e-4f);
        EXPECT_LE(dv, -3 + 1e-4f);
    }
}

TEST_F(ParticleSystemTest, LocalSpaceParticlesMoveWithTheEmitter) {
    ParticleSystem* local = Make(false);
    ParticleSystem* world = Make(true);
    for (auto* ps : {local, world}) {
        ps->shape.shape = ParticleSystem::ShapeModule::Shape::Point;
        ps->Emit(1);
        ps->transform().SetPosition({10, 0, 0});
    }
    // Both particles were emitted at the origin before the move to x = 10: the local one is
    // carried along, the world one stays behind.
    EXPECT_NEAR(local->WorldPosition(local->particles()[0]).x, 10, 1e-5f);
    EXPECT_NEAR(world->WorldPosition(world->particles()[0]).x, 0, 1e-5f);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    // Seeding comes first in each run, so both systems draw the same sequence for speed and rate
    // although they live in the same world.
    auto run = [&] {
        Random::InitState(77);
        ParticleSystem* ps = Make();
        ps->main.startSpeed = {1, 5};
        ps->emission.rateOverTime = {10, 30};
        for (int i = 0; i < 30; ++i) ps->Simulate(1.0f / 30);
        std::vector<Vector3> out;
        for (const auto& p : ps->particles()) out.push_back(p.position);
        return out;
    };
    const auto a = run(), b = run();
    // Two empty runs would also compare equal and prove nothing.
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
}

TEST_F(ParticleSystemTest, RunsInTheFrameAndPlaysOnStart) {
    GameObject* go = GameObject::Create("Auto");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->emission.rateOverTime = 30;
    ps->main.startSpeed = 0;
    ASSERT_NE(go->GetComponent<ParticleSystemRenderer>(), nullptr);
    // No Play call here: 30 frames of 1/30 second at rate 30 give 30 particles only if the system
    // started by itself.
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 30);
    EXPECT_EQ(ps->particleCount(), 30);
    GameObject* quiet = GameObject::Create("Quiet");
    auto* q = quiet->AddComponent<ParticleSystem>();
    // Clearing the flag after AddComponent is still in time, as it is set before the first frame
    // step.
    q->main.playOnAwake = false;
    world.Step(1.0f / 30);
    EXPECT_FALSE(q->isEmitting());
}

}  // namespace
