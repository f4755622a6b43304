/*
 * Steps a World by hand and checks what happens in which frame: lifecycle callbacks, deferred
 * destruction and scene loads, coroutine waits, fixed steps and the lifetime of per-world slots.
 * Tracer components append "tag:callback" strings through g_trace to the fixture's vector, and the
 * tests compare that vector with the order they expect. SetUp has to point g_trace at the vector
 * before a Tracer is added, since Awake already writes to it. The slot test at the end uses its
 * own worlds and a separate teardown trace.
 */
#include <gtest/gtest.h>

#include "platform/runtime/World.h"

using namespace Platform;

namespace {
// AddComponent is called without arguments, so a Tracer reaches the running test's vector through
// this pointer instead of a constructor parameter.
std::vector<std::string>* g_trace = nullptr;

struct Tracer : Behaviour {
    std::string tag;
    void Note(const std::string& what) { g_trace->push_back(tag + ":" + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};
// Tracer sets no order of its own; -100 puts this type ahead of it even when it is added second.
struct Early : Tracer {
    static constexpr int executionOrder = -100;
};
struct Thrower : Behaviour {
    void Update() override { throw std::runtime_error("boom"); }
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_trace = &trace;
        Log::SetConsole(false);
    }
    void TearDown() override { g_trace = nullptr; }
    std::vector<std::string> trace;
    World world;
};
}  // namespace

TEST_F(WorldTest, LifecycleOrderForOneComponent) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Tracer>()->tag = "a";
    // Awake and OnEnable ran inside AddComponent, before the tag was set.
    world.Step(0.1f);
    world.Step(0.1f);
    // Deactivating records the single OnDisable. The last Step then adds only OnDestroy, because
    // an inactive object gets no Update or LateUpdate.
    go->SetActive(false);
    world.Destroy(go);
    world.Step(0.1f);
    std::vector<std::string> want = {":Awake",   ":OnEnable",    "a:Start",     "a:Update",   "a:LateUpdate",
                                     "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"};
    EXPECT_EQ(trace, want);
}

TEST_F(WorldTest, SceneBuildDefersAwakeAndOrdersByExecutionOrder) {
    world.AddScene("S", [] {
        auto* a = GameObject::Create("a");
        a->AddComponent<Tracer>()->tag = "late";
        a->AddComponent<Early>()->tag = "early";
    });
    // Awake waits until the scene's builder has returned, so the tags are already set here, unlike
    // with a bare AddComponent. Awake and OnEnable run as a pair for one component before the next
    // has its turn.
    world.LoadSceneNow(0);
    std::vector<std::string> want = {"early:Awake", "early:OnEnable", "late:Awake", "late:OnEnable"};
    EXPECT_EQ(trace, want);
    trace.clear();
    world.Step(0.1f);
    // Within a frame the phases are the outer order: both Starts, then both Updates, then both
    // LateUpdates, with execution order deciding inside each phase.
    std::vector<std::string> frame = {"early:Start", "late:Start",       "early:Update",
                                      "late:Update", "early:LateUpdate", "late:LateUpdate"};
    EXPECT_EQ(trace, frame);
}

TEST_F(WorldTest, DestroyIsDeferredAndRefsReadAsNone) {
    auto* go = GameObject::Create("x");
    auto* t = go->AddComponent<Tracer>();
    Ref<Tracer> ref(t);
    Ref<GameObject> gref(go);
    world.Destroy(go);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    world.Step(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(gref);
    EXPECT_EQ(ref.get(), nullptr);
    // get() reports a destroyed target as null, while the arrow operator throws rather than hand
    // out a dangling pointer.
    EXPECT_THROW(ref->tag, MissingReferenceError);
}

TEST_F(WorldTest, SceneLoadReplacesObjectsButKeepsSurvivors) {
    world.AddScene("A", [] { GameObject::Create("fromA"); });
    world.AddScene("B", [] { GameObject::Create("fromB"); });
    world.LoadSceneNow(0);
    auto* keep = GameObject::Create("keeper");
    keep->transform().SetParent(nullptr);
    auto* child = GameObject::Create("child", &keep->transform());
    world.DontDestroyOnLoad(*child);  // marks the whole tree from its root
    Ref<GameObject> a(world.Find("fromA"));
    // Checked live first, so that the false reading after the step shows the load destroyed it.
    ASSERT_TRUE(a);
    world.LoadScene("B");
    EXPECT_TRUE(world.Find("fromA"));  // the load waits for the end of the frame
    world.Step(0.1f);
    EXPECT_FALSE(a);
    EXPECT_TRUE(world.Find("fromB"));
    EXPECT_TRUE(world.Find("keeper"));
    EXPECT_TRUE(world.Find("child"));
    EXPECT_EQ(world.activeSceneName(), "B");
}

TEST_F(WorldTest, OneThrowingCallbackDoesNotStopOthers) {
    LogCapture logs;
    GameObject::Create("bad")->AddComponent<Thrower>();
    GameObject::Create("good")->AddComponent<Tracer>()->tag = "good";
    world.Step(0.1f);
    world.Step(0.1f);
    // The thrower was created first, so its exception comes ahead of this Update in both frames.
    // Two log entries also show that a component keeps being called after it has thrown.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "good:Update"), 2);
    EXPECT_EQ(logs.Count("Exception in Update of bad: boom"), 2);
}

TEST_F(WorldTest, RoutineStopsWhenRunnerDeactivated) {
    auto* go = GameObject::Create("r");
    auto* b = go->AddComponent<Tracer>();
    int ticks = 0;
    // The counter is a parameter and not a capture: captures live in the lambda object, while
    // parameters, here a reference, are kept in the coroutine frame across yields.
    auto body = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_yield Wait::NextFrame();
        }
    };
    auto h = b->StartCoroutine(body(ticks));
    EXPECT_EQ(ticks, 1);  // ran to the first yield at once
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_EQ(ticks, 3);
    go->SetActive(false);
    // Reactivating does not resume the routine; deactivation ended it for good, so ticks stays at
    // 3.
    go->SetActive(true);
    world.Step(0.1f);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(h.running());
}

TEST_F(WorldTest, RoutineWaitsInScaledTime) {
    auto* b = GameObject::Create("r")->AddComponent<Tracer>();
    bool done = false;
    auto body = [](bool& d) -> Routine {
        co_yield Wait::Seconds(1.0f);
        d = true;
    };
    b->StartCoroutine(body(done));
    world.time().timeScale = 0.5f;
    for (int i = 0; i < 15; ++i) world.Step(0.1f);  // 0.75 s of game time
    EXPECT_FALSE(done);
    // Six more steps make 21 * 0.1 * 0.5 = 1.05 s of game time, just past the one-second wait.
    for (int i = 0; i < 6; ++i) world.Step(0.1f);
    EXPECT_TRUE(done);
}

TEST_F(WorldTest, NestedRoutineRunsToItsEnd) {
    auto* b = GameObject::Create("r")->AddComponent<Tracer>();
    std::vector<int> seen;
    auto inner = [](std::vector<int>& s) -> Routine {
        s.push_back(1);
        co_yield Wait::NextFrame();
        s.push_back(2);
    };
    auto outer = [&inner](std::vector<int>& s) -> Routine {
        co_yield Wait::For(inner(s));
        s.push_back(3);
    };
    b->StartCoroutine(outer(seen));
    EXPECT_EQ(seen, (std::vector<int>{1}));
    // One step resumes the inner routine, which ends, and the outer one goes on in that same step,
    // so 2 and 3 arrive together.
    world.Step(0.1f);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST_F(WorldTest, FixedStepsFollowScaledTime) {
    struct Counter : Behaviour {
        int n = 0;
        void FixedUpdate() override { ++n; }
    };
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    world.Step(0.0f);  // Start
    world.time().fixedDeltaTime = 0.02f;
    for (int i = 0; i < 10; ++i) world.Step(0.1f);
    // Ten frames of 0.1 s are 1.0 s of game time, and 1.0 / 0.02 = 50 fixed steps.
    EXPECT_EQ(c->n, 50);
    world.time().timeScale = 0;
    world.Step(0.1f);
    EXPECT_EQ(c->n, 50);
}

TEST_F(WorldTest, EventsRunWiredListenersFirst) {
    Event<int> e;
    std::vector<std::string> order;
    // Added before the wired listener, so plain registration order would give the opposite result.
    e.AddListener([&](int) { order.push_back("runtime"); });
    e.Wire([&](int) { order.push_back("wired"); });
    e.Invoke(1);
    EXPECT_EQ(order, (std::vector<std::string>{"wired", "runtime"}));
}

namespace {
std::vector<std::string>* g_teardown = nullptr;
struct SlotA {
    int value = 0;
    ~SlotA() { g_teardown->push_back("A"); }
};
struct SlotB {
    ~SlotB() { g_teardown->push_back("B"); }
};
}  // namespace

TEST(WorldSlots, EachWorldHasItsOwnStateMadeOnFirstUseAndFreedInReverse) {
    std::vector<std::string> teardown;
    g_teardown = &teardown;
    {
        Platform::World first;
        // Find only looks and returns null for a slot not yet made; Get makes it on first use.
        EXPECT_EQ(first.Find<SlotA>(), nullptr);
        first.Get<SlotA>().value = 7;
        first.Get<SlotB>();
        EXPECT_EQ(first.Get<SlotA>().value, 7);
        {
            Platform::World second;
            EXPECT_EQ(second.Get<SlotA>().value, 0);
        }
        // The second world made only a SlotA, so its end records a single "A" and leaves the first
        // world's slots alone.
        EXPECT_EQ(teardown, std::vector<std::string>{"A"});
        teardown.clear();
    }
    EXPECT_EQ(teardown, (std::vector<std::string>{"B", "A"}));
    // Cleared only after the first world's scope has closed, because the slot destructors write
    // through this pointer.
    g_teardown = nullptr;
}
