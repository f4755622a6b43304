/*
 * Checks the order in which a state machine calls its states with Enter, Update and Exit,
 * including transitions made from inside one of those calls. The state methods of Owner all go
 * through Note, which records the call in a trace and then runs a hook, where a test can make its
 * nested transition. Whole traces are compared, so a missing, extra or misplaced call fails the
 * test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "utility/scheduling/State.h"

using namespace Racer;

using Utility::State;
using Utility::Step;

namespace {

const char* Name(Step s) {
    switch (s) {
        case Step::Enter:
            return "Enter";
        case Step::Update:
            return "Update";
        case Step::Exit:
            return "Exit";
    }
    return "?";
}

// An owner in the game's idiom: states are methods; hooks let a test make a state
// transition from inside one of its steps.
struct Owner {
    State machine;
    std::vector<std::string> trace;
    std::function<void(const char*, Step)> hook;

    // The entry is added before the hook runs, so whatever the hook causes appears after the step
    // that caused it. The part behind the @ is the state the machine reports at that moment: going
    // from Idle to Drag gives Idle:Exit@Idle, then Drag:Enter@Drag.
    void Note(const char* state, Step s) {
        trace.push_back(std::string(state) + ":" + Name(s) + "@" + machine.ToString());
        // Calling an empty std::function throws, and most cases set no hook.
        if (hook) hook(state, s);
    }
    void Idle(Step s) { Note("Idle", s); }
    void Drag(Step s) { Note("Drag", s); }
    void Drop(Step s) { Note("Drop", s); }

    void Begin() { machine = State(STATE(Idle)); }
};

TEST(StateTest, ConstructorEntersTheFirstState) {
    Owner o;
    o.Begin();
    // The machine is still being built while Idle enters, so it reports nothing yet.
    ASSERT_EQ(o.trace.size(), 1u);
    // Compares just the ten characters of Idle:Enter and leaves out the @ and the machine's report
    // behind it.
    EXPECT_EQ(o.trace[0].substr(0, 10), "Idle:Enter");
    EXPECT_EQ(o.machine.ToString(), "Idle");
}

TEST(StateTest, TransitionsInOrder) {
    struct Case {
        const char* what;
        std::function<void(Owner&)> act;
        std::vector<std::string> trace;
        std::string active;
    };
    const Case cases[] = {
        {"exit before enter; the new state is active while it enters",
         [](Owner& o) { o.machine.TransitionTo(STATE_OF(o, Drag)); },
         {"Idle:Exit@Idle", "Drag:Enter@Drag"},
         "Drag"},
        {"self-transition exits and enters again",
         [](Owner& o) { o.machine.TransitionTo(STATE_OF(o, Idle)); },
         {"Idle:Exit@Idle", "Idle:Enter@Idle"},
         "Idle"},
        {"update reaches the active state", [](Owner& o) { o.machine.OnUpdate(); }, {"Idle:Update@Idle"}, "Idle"},
        {"nested from Update takes effect at once",
         [](Owner& o) {
             o.hook = [&o](const char* st, Step s) {
                 // Tests the step as well as the state, so the Exit that this transition causes in
                 // Idle does not set it off again.
                 if (std::string(st) == "Idle" && s == Step::Update) o.machine.TransitionTo(STATE_OF(o, Drag));
             };
             o.machine.OnUpdate();
         },
         {"Idle:Update@Idle", "Idle:Exit@Idle", "Drag:Enter@Drag"},
         "Drag"},
        {"nested from Enter moves on at once",
         [](Owner& o) {
             o.hook = [&o](const char* st, Step s) {
                 if (std::string(st) == "Drag" && s == Step::Enter) o.machine.TransitionTo(STATE_OF(o, Drop));
             };
             o.machine.TransitionTo(STATE_OF(o, Drag));
         },
         {"Idle:Exit@Idle", "Drag:Enter@Drag", "Drag:Exit@Drag", "Drop:Enter@Drop"},
         "Drop"},
        {"nested from Exit redirects without exiting twice",
         [](Owner& o) {
             o.hook = [&o](const char* st, Step s) {
                 // Drag is never entered: the target chosen here takes its place, and Idle gets no
                 // second Exit, so the hook fires once.
                 if (std::string(st) == "Idle" && s == Step::Exit) o.machine.TransitionTo(STATE_OF(o, Drop));
             };
             o.machine.TransitionTo(STATE_OF(o, Drag));
         },
         {"Idle:Exit@Idle", "Drop:Enter@Drop"},
         "Drop"},
        {"to none leaves the machine idle",
         [](Owner& o) {
             o.machine.TransitionTo(nullptr);
             // With no active state an update reaches nothing, so both calls leave the trace as it
             // is.
             o.machine.OnUpdate();
             o.machine.OnUpdate();
         },
         {"Idle:Exit@Idle"},
         ""},
    };
    for (const Case& c : cases) {
        Owner o;
        o.Begin();
        // Drops the Idle:Enter entry made by Begin, so each case lists only what its own act
        // causes.
        o.trace.clear();
        c.act(o);
        EXPECT_EQ(o.trace, c.trace) << c.what;
        EXPECT_EQ(o.machine.ToString(), c.active) << c.what;
        EXPECT_EQ(static_cast<bool>(o.machine.active()), !c.active.empty()) << c.what;
    }
}

TEST(StateTest, AStateThatLeavesItselfDuringItsOwnEnterChainDoesNotLoop) {
    Owner o;
    o.Begin();
    int enters = 0;
    o.hook = [&](const char* st, Step s) {
        // The increment comes last in the condition, so only entries into Drag are counted.
        // Entries one and two transition again; on the third, 3 < 3 is false and the chain ends.
        if (std::string(st) == "Drag" && s == Step::Enter && ++enters < 3) o.machine.TransitionTo(STATE_OF(o, Drag));
    };
    o.trace.clear();
    o.machine.TransitionTo(STATE_OF(o, Drag));
    EXPECT_EQ(enters, 3);
    const std::vector<std::string> want = {"Idle:Exit@Idle",  "Drag:Enter@Drag", "Drag:Exit@Drag",
                                           "Drag:Enter@Drag", "Drag:Exit@Drag",  "Drag:Enter@Drag"};
    EXPECT_EQ(o.trace, want);
}

}  // namespace
