/*
 * Puts Solo components with chosen lifetimes into scenes and checks which one becomes the
 * singleton instance, which are destroyed and which outlive a scene load. BuildScenes keeps a
 * handle to every object and component it makes, so a test can ask afterwards whether the target
 * still exists. Tests step the world before they look for destroyed components. The last test
 * works without the fixture and checks that worlds, one after another or on two threads, do not
 * share an instance.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "utility/scheduling/Singleton.h"

using namespace Racer;

using namespace Platform;
using Utility::Lifetime;

namespace {

struct Solo : Utility::Singleton<Solo> {};

// A singleton with its own creation step, which runs after the base step.
struct Counted : Utility::Singleton<Counted> {
    // Static, so it outlives any world; the test that reads it sets it to zero first.
    static inline int ownSteps = 0;
    bool wasInstanceInAwake = false;
    void Awake() override {
        Singleton<Counted>::Awake();
        wasInstanceInAwake = Counted::instance() == this;
        ++ownSteps;
    }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsole(false); }

    // Scene 0 holds one object per lifetime given, in order; scene 1 is empty.
    void BuildScenes(std::vector<Lifetime> lifetimes) {
        // The lambda holds its own copy of the lifetimes, because the parameter is gone once
        // BuildScenes returns. Clearing both vectors first keeps index i matched to the i-th
        // lifetime.
        world.AddScene("First", [this, lifetimes] {
            objects.clear();
            components.clear();
            for (size_t i = 0; i < lifetimes.size(); ++i) {
                auto* go = GameObject::Create("holder" + std::to_string(i));
                auto* s = go->AddComponent<Solo>();
                // Set after AddComponent and still in time: creation steps wait while a scene
                // builds, so Awake sees this value and not the default.
                s->lifetime = lifetimes[i];
                objects.emplace_back(go);
                components.emplace_back(s);
            }
        });
        world.AddScene("Second", [] {});
        world.LoadSceneNow(0);
    }

    // Declared before the handles, so it is destroyed after them.
    World world;
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Solo>> components;
};

TEST_F(SingletonTest, RecycleKeepsTheFirstAndDestroysTheSecondComponent) {
    BuildScenes({Lifetime::Recycle, Lifetime::Recycle});
    EXPECT_EQ(Solo::instance(), components[0].get());
    // The instance is settled as soon as the load returns; the step is there for the destruction
    // of the loser.
    world.Step(0.1f);
    EXPECT_FALSE(components[1]);
    ASSERT_TRUE(objects[1]);  // the object stays, only the component goes
    EXPECT_EQ(objects[1]->GetComponent<Solo>(), nullptr);
    EXPECT_EQ(Solo::instance(), components[0].get());
}

TEST_F(SingletonTest, KeepNewcomerDoesNotDisplace) {
    BuildScenes({Lifetime::Recycle, Lifetime::Keep});
    world.Step(0.1f);
    EXPECT_EQ(Solo::instance(), components[0].get());
    EXPECT_FALSE(components[1]);
    // The loser must not mark its object as surviving, or an empty holder would follow into the
    // next scene.
    EXPECT_FALSE(world.survivesLoads(*objects[1]));
}

TEST_F(SingletonTest, ReplaceDisplacesTheExistingInstance) {
    BuildScenes({Lifetime::Recycle, Lifetime::Replace});
    EXPECT_EQ(Solo::instance(), components[1].get());
    world.Step(0.1f);
    EXPECT_FALSE(components[0]);
    EXPECT_TRUE(objects[0]);
    EXPECT_EQ(Solo::instance(), components[1].get());
}

TEST_F(SingletonTest, SurvivalAcrossASceneLoadByLifetime) {
    struct Case {
        std::vector<Lifetime> lifetimes;
        int instanceIndex;
        bool survives;
    };
    const Case cases[] = {
        {{Lifetime::Recycle}, 0, false},
        {{Lifetime::Keep}, 0, true},
        {{Lifetime::Replace}, 0, false},
        {{Lifetime::ReplaceAndKeep}, 0, true},
        // Displacing an instance marks nothing as surviving.
        {{Lifetime::Recycle, Lifetime::ReplaceAndKeep}, 1, false},
    };
    for (const Case& c : cases) {
        // A new world for each case, so no instance carries over from the case before.
        World w;
        objects.clear();
        components.clear();
        std::vector<Lifetime> lifetimes = c.lifetimes;
        w.AddScene("First", [this, lifetimes] {
            for (Lifetime l : lifetimes) {
                auto* go = GameObject::Create("holder");
                auto* s = go->AddComponent<Solo>();
                s->lifetime = l;
                objects.emplace_back(go);
                components.emplace_back(s);
            }
        });
        w.AddScene("Second", [] {});
        w.LoadSceneNow(0);
        // A handle rather than a raw pointer, because the load below may destroy the component and
        // the handle can still be tested then.
        Ref<Solo> chosen = components[static_cast<size_t>(c.instanceIndex)];
        ASSERT_EQ(Solo::instance(), chosen.get());
        w.Step(0.1f);
        w.LoadSceneNow(1);
        EXPECT_EQ(static_cast<bool>(chosen), c.survives) << "case with " << lifetimes.size() << " component(s)";
        if (c.survives) {
            // Asked only for survivors, since reading instance() with none left would create a new
            // object.
            EXPECT_EQ(Solo::instance(), chosen.get());
        }
    }
}

TEST_F(SingletonTest, ReadingWithNoneCreatesAnObjectNamedAfterTheClass) {
    // FindObjectOfType only looks, so the scene is still without a Solo when instance() is first
    // read.
    EXPECT_EQ(world.FindObjectOfType<Solo>(), nullptr);
    Solo* s = Solo::instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject().name, "Solo");
    EXPECT_EQ(s->lifetime, Lifetime::Recycle);
    EXPECT_TRUE(s->awoken());
    EXPECT_EQ(Solo::instance(), s);
    EXPECT_EQ(world.FindObjectsOfType<Solo>().size(), 1u);
}

TEST_F(SingletonTest, AnExistingComponentIsFoundBeforeOneIsCreated) {
    // While a scene builds, creation steps wait, so the instance is not cached yet and
    // must be found in the scene.
    Solo* placed = nullptr;
    Solo* read = nullptr;
    world.AddScene("First", [&] {
        placed = GameObject::Create("holder")->AddComponent<Solo>();
        read = Solo::instance();
    });
    world.LoadSceneNow(0);
    EXPECT_EQ(read, placed);
    EXPECT_EQ(Solo::instance(), placed);
    // Two here would mean that the read during the build had made a Solo of its own.
    EXPECT_EQ(world.FindObjectsOfType<Solo>().size(), 1u);
}

TEST_F(SingletonTest, ADestroyedInstanceCountsAsNone) {
    Solo* first = Solo::instance();
    world.Destroy(first);
    world.Step(0.1f);
    Solo* second = Solo::instance();
    ASSERT_NE(second, nullptr);
    // Second is not compared with first: that object is gone, and a new one may get the same
    // address.
    EXPECT_TRUE(second->IsAlive());
    EXPECT_EQ(world.FindObjectsOfType<Solo>().size(), 1u);
}

TEST_F(SingletonTest, OwnCreationStepRunsAfterTheBaseStep) {
    Counted::ownSteps = 0;
    Counted* c = Counted::instance();
    EXPECT_TRUE(c->wasInstanceInAwake);
    EXPECT_EQ(Counted::ownSteps, 1);
}

}  // namespace

namespace {
struct Counter : Utility::Singleton<Counter> {
    int count = 0;
};
}  // namespace

TEST(SingletonPerWorld, WorldsOneAfterAnotherAndOnTwoThreadsEachHaveTheirOwn) {
    {
        Platform::World first;
        Counter::instance()->count = 5;
    }
    {
        Platform::World second;
        // Must come before instance(), which would create the very object this line expects to be
        // missing.
        EXPECT_FALSE(Counter::exists());
        EXPECT_EQ(Counter::instance()->count, 0);
    }
    // Each thread has its own current world, and so its own instance.
    std::atomic<int> sums[2] = {0, 0};
    auto run = [&](int k) {
        Platform::World world;
        // Thread 0 adds 1 a thousand times and thread 1 adds 2, giving 1000 and 2000. A shared
        // instance would mix the two sums.
        for (int i = 0; i < 1000; ++i) Counter::instance()->count += k + 1;
        sums[k] = Counter::instance()->count;
    };
    std::thread a(run, 0), b(run, 1);
    a.join();
    b.join();
    EXPECT_EQ(sums[0], 1000);
    EXPECT_EQ(sums[1], 2000);
}
