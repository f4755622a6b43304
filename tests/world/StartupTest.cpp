/*
 * Checks start-up and the life of a level: Main::Load builds the loader from a resource, the
 * loader turns the saved level into a scene index, and Level reports its start, finish or failure
 * through events and Channel broadcasts. The saved level lives in PlayerPrefs, so a test that
 * wants a certain level must write it before calling MakeLoader. Scene loads asked for by the
 * loader are only queued, and PerformPendingLoad carries them out. The current loader, level and
 * channel are reached through statics, and several tests check who holds or clears them.
 */
#include <gtest/gtest.h>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/World.h"
#include "world/Channel.h"
#include "world/Level.h"
#include "world/Loader.h"
#include "world/Main.h"

using namespace Racer;

using namespace Platform;

namespace {

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        PlayerPrefs::Use(nullptr);  // a fresh in-memory store
    }
    // Registers `count` scenes, each holding one object named after its index.
    void AddScenes(int count) {
        // The index is captured by value because the scene is built later, when the loop variable
        // is gone.
        for (int i = 0; i < count; ++i)
            world.AddScene("S" + std::to_string(i), [i] { GameObject::Create("scene" + std::to_string(i)); });
    }
    Loader* MakeLoader(bool autoLoad) {
        // The factory runs inside Main::Load, so autoLoad has to be captured here and set on the
        // template's loader. The pointer returned below is the one the loader published in its
        // static, and the world still owns it.
        world.RegisterResource("Main", [autoLoad] {
            auto* root = GameObject::Create("MainTemplate");
            root->AddComponent<Loader>()->autoLoad = autoLoad;
            return root;
        });
        Main::Load();
        return Loader::loader.get();
    }
    World world;
};

TEST_F(StartupTest, FirstLaunchUsesLevelOneAndWritesCheckpoint) {
    AddScenes(2);
    LogCapture logs;
    Loader* loader = MakeLoader(true);
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(logs.ContainsExactly("Loading Main"));
    EXPECT_TRUE(logs.ContainsExactly("Loading: 0"));
    EXPECT_EQ(Loader::Level(), 1);
    EXPECT_EQ(Loader::Count(), 2);
    EXPECT_TRUE(PlayerPrefs::HasKey("checkpoint"));
    // The fallback of 7 differs from the expected value, so -1 can only come from the store.
    EXPECT_EQ(PlayerPrefs::GetInt("checkpoint", 7), -1);
    EXPECT_EQ(Time::targetFrameRate(), 30);
    // Main::Load only queued the scene; this performs the load.
    world.PerformPendingLoad();
    EXPECT_EQ(world.activeSceneIndex(), 0);
    // The root made from the template is called "Main" and survives scene loads.
    GameObject* main = world.Find("Main");
    ASSERT_NE(main, nullptr);
    world.LoadScene(1);
    world.Step(0.1f);
    // Comparing pointers shows that the same object survived, not a new one of that name.
    EXPECT_EQ(world.Find("Main"), main);
    EXPECT_NE(world.Find("scene1"), nullptr);
}

TEST_F(StartupTest, SavedLevelChoosesSceneWrappingRound) {
    struct Case {
        int level, scenes, index;
    };
    // The index is (level - 1) modulo the scene count: level 6 of 2 scenes gives 5 % 2 = 1, and
    // level 7 of 3 gives 6 % 3 = 0. Levels below one give 0, where a plain remainder could be
    // negative and subtracting one from the smallest int would overflow. That int is written as
    // -2147483647 - 1 because 2147483648 does not fit an int.
    const Case cases[] = {{5, 2, 0},
                          {6, 2, 1},
                          {1, 3, 0},
                          {4, 3, 0},
                          {7, 3, 0},
                          {3, 3, 2},
                          {0, 3, 0},
                          {-4, 3, 0},
                          {-2147483647 - 1, 3, 0},
                          {2147483647, 3, 0},
                          {-2147483647 - 1, 1, 0}};
    for (const auto& c : cases) EXPECT_EQ(Loader::SceneIndexFor(c.level, c.scenes), c.index) << c.level;

    AddScenes(2);
    PlayerPrefs::SetInt(Loader::levelStoreKey, 6);
    MakeLoader(true);
    world.PerformPendingLoad();
    EXPECT_EQ(world.activeSceneIndex(), 1);
}

TEST_F(StartupTest, WithoutAutoLoadNothingIsLoaded) {
    AddScenes(2);
    MakeLoader(false);
    EXPECT_FALSE(world.loadPending());
}

TEST_F(StartupTest, SecondLoaderRemovesItsOwnComponentOnly) {
    AddScenes(1);
    Loader* first = MakeLoader(false);
    auto* other = GameObject::Create("other");
    // A Ref turns false once its target is destroyed, so it can be tested after the step, when a
    // raw pointer would dangle.
    Ref<Loader> second(other->AddComponent<Loader>());
    world.Step(0.1f);
    EXPECT_FALSE(second);
    EXPECT_TRUE(Ref<GameObject>(other));
    EXPECT_EQ(Loader::loader.get(), first);
}

TEST_F(StartupTest, FinishAndFailStoreLevelsWithoutLoading) {
    AddScenes(2);
    MakeLoader(false);
    auto* level = GameObject::Create("level")->AddComponent<Level>();
    int finished = 0, failed = 0;
    level->OnFinish.AddListener([&] { ++finished; });
    level->OnFail.AddListener([&] { ++failed; });
    std::vector<std::string> heard;
    // Records whether a payload came along; the expected "finished" means the broadcast carried
    // none.
    Channel::Listen("Level.Finished", [&](const Channel::Payload* p) { heard.push_back(p ? "payload" : "finished"); });
    Channel::Listen("Level.Failed", [&](const Channel::Payload*) { heard.push_back("failed"); });

    level->Finish();  // not playing: ignored
    EXPECT_EQ(finished, 0);
    level->Play();
    EXPECT_TRUE(level->isPlaying());
    // Failing leaves the level number and checkpoint as they were, and the same Level object can
    // be played again.
    level->Fail();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(Loader::Level(), 1);  // the same level again
    EXPECT_EQ(PlayerPrefs::GetInt("checkpoint"), -1);
    level->Play();
    level->Finish();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(level->isFinished());
    EXPECT_EQ(Loader::Level(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(Loader::levelStoreKey), 2);
    // The order shows that the ignored Finish at the top broadcast nothing either.
    EXPECT_EQ(heard, (std::vector<std::string>{"failed", "finished"}));
    EXPECT_FALSE(world.loadPending());
}

TEST_F(StartupTest, LevelStartsAnnouncesAndClearsTheChannel) {
    AddScenes(1);
    MakeLoader(false);
    int calls = 0;
    Channel::Listen("k", [&](const Channel::Payload*) { ++calls; });
    auto* level = GameObject::Create("level")->AddComponent<Level>();
    int started = 0;
    // Added before the first step, because the level announces its start during that step and not
    // on creation.
    level->OnStart.AddListener([&] { ++started; });
    Channel::Broadcast("k", nullptr);
    EXPECT_EQ(calls, 0);  // creating the level dropped the listener
    world.Step(0.1f);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Level::current.get(), level);
    // A Level converts to its number.
    EXPECT_EQ(static_cast<int>(*level), 1);
}

TEST_F(StartupTest, ChannelCallsInOrderAndMutes) {
    std::vector<int> order;
    // Listen returns a handle, and Mute needs it together with the key. Muting under a key nobody
    // uses, or broadcasting to one, does nothing.
    const int a = Channel::Listen("k", [&](const Channel::Payload*) { order.push_back(1); });
    Channel::Listen("k", [&](const Channel::Payload*) { order.push_back(2); });
    Channel::Broadcast("never-listened", nullptr);
    Channel::Broadcast("k", nullptr);
    Channel::Mute("k", a);
    Channel::Mute("unknown", a);
    Channel::Broadcast("k", nullptr);
    // The first broadcast adds 1 and 2 in the order of listening; after the mute only 2 is added.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
    // A new channel object clears the listeners of the one in use.
    GameObject::Create("c2")->AddComponent<Channel>();
    Channel::Broadcast("k", nullptr);
    EXPECT_EQ(order.size(), 3u);
}

TEST_F(StartupTest, ListeningWhileASceneBuildsMakesAChannelThatKeepsTheListener) {
    int heard = 0;
    world.AddScene("S0", [&] {
        GameObject::Create("first");
        // No channel exists yet, so Listen has to make one in the middle of building the scene.
        // That channel's own start-up must not wipe the listener that caused it.
        Channel::Listen("k", [&](const Channel::Payload*) { ++heard; });
    });
    world.LoadSceneNow(0);
    Channel::Broadcast("k", nullptr);
    EXPECT_EQ(heard, 1);
    ASSERT_TRUE(Channel::main);
    // Any channel made later still clears the one in use.
    GameObject::Create("c2")->AddComponent<Channel>();
    Channel::Broadcast("k", nullptr);
    EXPECT_EQ(heard, 1);
}

TEST_F(StartupTest, FinishAtTheLastLevelNumberKeepsIt) {
    AddScenes(1);
    // The largest int: adding one would overflow, so Finish has to leave the number alone.
    PlayerPrefs::SetInt(Loader::levelStoreKey, 2147483647);
    MakeLoader(false);
    auto* level = GameObject::Create("level")->AddComponent<Level>();
    level->Play();
    level->Finish();
    EXPECT_EQ(Loader::Level(), 2147483647);
}

TEST_F(StartupTest, MissingMainResourceIsLoggedNotFatal) {
    LogCapture logs;
    // No "Main" resource is registered in this test, so loading must log the lack and return.
    Main::Load();
    EXPECT_TRUE(logs.Contains("\"Main\" is missing"));
}

}  // namespace
