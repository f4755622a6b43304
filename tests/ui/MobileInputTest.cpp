/*
 * Drives MobileInput with scripted touches and hand-made SDL mouse events in a stepped world, then
 * checks what its static queries report on given frames. Scripts name absolute frame numbers, so a
 * test takes next() and queues the script before stepping to that frame. The fixture's pointer is
 * the main one, and the tests read the shared touch state through the statics. Where a table loops
 * over that one pointer, a case steps past its release before the next script is queued.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "ui/DisabledInput.h"
#include "ui/MobileInput.h"

using namespace Racer;

using namespace Platform;

namespace {

class MobileInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        pointer = world.CreateObject("Input")->AddComponent<MobileInput>();
        Step();  // first active: the pointer rests at the screen centre
    }
    // The frame number the coming Step will run as, so an event scripted for f + 1 is seen on the
    // second Step after the call.
    long long next() const { return world.time().frameCount + 1; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    static constexpr float dt = 0.05f;
    World world;
    MobileInput* pointer = nullptr;
};

}  // namespace

TEST_F(MobileInputTest, FlagsFollowThePhases) {
    const long long f = next();
    Input::Play(InputScript().Press(f, 100, 100).Move(f + 1, 120, 100).Release(f + 3, 130, 100));
    struct Expect {
        bool touching, down, up, moving;
        Vector2 pos, anchor;
    };
    // One row per frame from f to f + 4. Nothing is scripted for f + 2, which gives the stationary
    // row. The last row shows that the up flag lasts one frame while position and anchor stay.
    const Expect table[] = {
        {true, true, false, false, {100, 100}, {100, 100}},    // began
        {true, false, false, true, {120, 100}, {100, 100}},    // moved
        {true, false, false, false, {120, 100}, {100, 100}},   // stationary
        {false, false, true, false, {130, 100}, {100, 100}},   // ended
        {false, false, false, false, {130, 100}, {100, 100}},  // none
    };
    for (const auto& e : table) {
        Step();
        SCOPED_TRACE(world.time().frameCount - f);
        EXPECT_EQ(MobileInput::touching(), e.touching);
        EXPECT_EQ(MobileInput::touchDown(), e.down);
        EXPECT_EQ(MobileInput::touchUp(), e.up);
        EXPECT_EQ(MobileInput::moving(), e.moving);
        EXPECT_EQ(MobileInput::touchPoint(), e.pos);
        EXPECT_EQ(MobileInput::anchorPoint(), e.anchor);
    }
    EXPECT_EQ(MobileInput::displacement(), Vector2(30, 0));
    EXPECT_NEAR(MobileInput::touchTime(), 2 * dt, 1e-6f);  // held over two frames after the press
    EXPECT_EQ(pointer->pos, MobileInput::touchPoint());
}

TEST_F(MobileInputTest, TapNeedsAShortAndSmallTouch) {
    // The rows bracket both limits. A release 5 frames after the press has 4 frames in between,
    // 0.2 s, and still taps; 7 leaves 6, 0.3 s, and does not. The distance limit is exclusive: 4.9
    // passes, 5 fails.
    struct Case {
        int heldFrames;  // frames between press and release
        float dx;
        bool tap;
    };
    // The held time grows on the frames between press and release: 0.05 s each.
    const Case table[] = {
        {1, 0, true}, {5, 0, true}, {7, 0, false}, {1, 4.9f, true}, {1, 5, false}, {2, -4, true},
    };
    for (const auto& c : table) {
        const long long f = next();
        Input::Play(InputScript().Press(f, 500, 500).Release(f + c.heldFrames, 500 + c.dx, 500));
        bool tapped = false;
        int taps = 0;
        // Runs up to the release frame and two frames beyond, which would expose a tap reported
        // twice and leave the pointer idle for the next case.
        for (int i = 0; i <= c.heldFrames + 2; ++i) {
            Step();
            if (MobileInput::tap()) {
                tapped = true;
                ++taps;
            }
        }
        EXPECT_EQ(tapped, c.tap) << "held " << c.heldFrames << " moved " << c.dx;
        EXPECT_LE(taps, 1);
    }
}

TEST_F(MobileInputTest, CancelledTouchIsNoTap) {
    const long long f = next();
    // The touch is as short and still as the {1, 0} row above, which taps, so only the cancel can
    // account for the missing up flag and tap.
    Input::Play(InputScript().Press(f, 300, 300).Cancel(f + 1));
    Step();
    EXPECT_TRUE(MobileInput::touching());
    Step();
    EXPECT_FALSE(MobileInput::touching());
    EXPECT_FALSE(MobileInput::touchUp());
    EXPECT_FALSE(MobileInput::tap());
    Step();
    EXPECT_FALSE(MobileInput::touchUp());
}

TEST_F(MobileInputTest, SwipeByDistanceTimeAndAngle) {
    // Pairs on either side of each limit: 100 pixels count and 99 do not, 10 frames count and 11
    // do not. The angle comes from atan(dy / dx): 110 over 200 is 28.8 degrees, 120 over 200 is
    // 31.0. Positive dy is up.
    struct Case {
        float dx, dy;
        int frames;
        MobileInput::Direction direction;
        bool swipe;
    };
    using D = MobileInput::Direction;
    const Case table[] = {
        {100, 0, 2, D::Right, true},    {99, 0, 2, D::Right, false},
        {100, 0, 2, D::All, true},      {200, 0, 11, D::Right, false},  // 0.55 s: too slow
        {200, 0, 10, D::Right, true},                                   // 0.5 s
        {200, 110, 2, D::Right, true},                                  // about 29 degrees above
        {200, -110, 2, D::Right, true},                                 // about 331 degrees
        {200, 120, 2, D::Right, false},                                 // about 31 degrees
        {0, 150, 2, D::Up, true},       {-150, 0, 2, D::Left, true},
        {0, -150, 2, D::Down, true},    {0, -150, 2, D::Up, false},
    };
    for (const auto& c : table) {
        const long long f = next();
        Input::Play(InputScript().Press(f, 400, 400).Release(f + c.frames, 400 + c.dx, 400 + c.dy));
        // frames + 1 steps end exactly on the release frame, the one on which Swipe can answer
        // true.
        Step(c.frames + 1);
        ASSERT_TRUE(MobileInput::touchUp());
        EXPECT_EQ(MobileInput::Swipe(c.direction), c.swipe)
            << c.dx << "," << c.dy << " in " << c.frames << " toward " << static_cast<int>(c.direction);
        Step();
        EXPECT_FALSE(MobileInput::Swipe(D::All)) << "only on the release frame";
    }
}

TEST_F(MobileInputTest, MovementDecaysWhileDisplacementStays) {
    const long long f = next();
    Input::Play(InputScript().Press(f, 100, 100).Move(f + 1, 200, 100).Release(f + 2, 200, 100));
    Step(2);
    // Moved frame: rel = 100 + (200 - 100) * 0.8.
    EXPECT_NEAR(MobileInput::movement().x, 20, 1e-4f);
    // Movement is the touch point minus the smoothed point, 200 - 180 = 20. With the finger still,
    // a fifth of the gap remains after each step: 4, then 0.8. The first step of the loop is the
    // release frame, so the decay goes on after the touch.
    float last = MobileInput::movement().x;
    for (int i = 0; i < 20; ++i) {
        Step();
        EXPECT_NEAR(MobileInput::movement().x, last * 0.2f, 1e-4f);
        last = MobileInput::movement().x;
        EXPECT_EQ(MobileInput::displacement(), Vector2(100, 0));
    }
}

// The factor is limited to 0..1: -1 acts as 0 and leaves all 100 pixels, while 2 and infinity act
// as 1 and leave none. NaN has its own path because range comparisons with it are false; 0.8 is
// used and 20 pixels remain.
TEST_F(MobileInputTest, DecayIsClampedAndNaNReadsAsTheDefault) {
    struct Case {
        float decay;
        float movement;  // after a 100-pixel move: 100 x (1 - the factor used)
        int warnings;
    };
    const Case table[] = {
        {0.5f, 50, 0}, {-1, 100, 0}, {2, 0, 0}, {std::numeric_limits<float>::infinity(), 0, 0}, {std::nanf(""), 20, 1},
    };
    world.DestroyImmediate(&pointer->gameObject());  // each case brings its own main pointer
    for (const auto& c : table) {
        SCOPED_TRACE(c.decay);
        // A world per case: the previous one is gone by the next round, so the new pointer can
        // become the main one, as the ASSERT demands.
        World w;
        MobileInput* p = w.CreateObject("Input")->AddComponent<MobileInput>();
        ASSERT_EQ(MobileInput::main(), p);
        p->movementDecay = c.decay;
        LogCapture log;
        const long long f = w.time().frameCount + 1;
        Input::Play(InputScript().Press(f, 100, 100).Move(f + 1, 200, 100).Release(f + 4, 200, 100));
        w.Step(dt);
        w.Step(dt);
        EXPECT_NEAR(MobileInput::movement().x, c.movement, 1e-4f);
        w.Step(dt);
        EXPECT_FALSE(std::isnan(MobileInput::relativePoint().x));
        EXPECT_EQ(log.Count("movementDecay is not a number; smoothing with 0.8"), c.warnings) << "reported once";
    }
}

TEST_F(MobileInputTest, OnlyTheFirstPointerUpdates) {
    // If this component advanced the shared state as well, the two held frames would count twice
    // and touchTime would read 0.2 s instead of 0.1.
    auto* second = world.CreateObject("Second")->AddComponent<MobileInput>();
    EXPECT_EQ(MobileInput::main(), pointer);
    const long long f = next();
    Input::Play(InputScript().Press(f, 10, 10).Release(f + 3, 10, 10));
    Step(4);
    EXPECT_NEAR(MobileInput::touchTime(), 2 * dt, 1e-6f) << "updated once per frame";
    EXPECT_EQ(second->pos, MobileInput::touchPoint());
}

TEST_F(MobileInputTest, ResetReturnsToTheCentre) {
    // The script has no release, so Reset is called in the middle of a touch.
    Input::Play(InputScript().Press(next(), 10, 10));
    Step(3);
    pointer->Reset();
    EXPECT_EQ(MobileInput::touchPoint(), MobileInput::screenSize() * 0.5f);
    EXPECT_EQ(MobileInput::touchTime(), 0);
}

// Sends one mouse event straight to Input, for the next Step to see. SDL_Event is a union whose
// type tells which member counts, so filling in both sets of coordinates lets one helper serve
// presses, releases and moves.
void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.motion.x = x;
    e.motion.y = y;
    Input::HandleEvent(e);
}

// The pointer as built by the scenes follows whichever of the mouse and the finger is in use:
// a desktop window has only the mouse, a phone only fingers.
TEST_F(MobileInputTest, TheDefaultSourceTakesTheMouseOrTheFinger) {
    ASSERT_EQ(pointer->source, MobileInput::Source::Automatic);
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    Step();
    EXPECT_TRUE(MobileInput::touchDown()) << "a click is a press";
    Mouse(SDL_MOUSEBUTTONUP, 100, 100);
    Step();
    EXPECT_TRUE(MobileInput::touchUp());
    EXPECT_TRUE(MobileInput::tap()) << "a click is a tap";
    Step();
    EXPECT_FALSE(MobileInput::touchUp() || MobileInput::touching());

    // The same pointer now follows a finger with no change of source. The anchor stays at the
    // press through the release, unlike under Source::Mouse in MouseVariant.
    const long long f = next();
    Input::Play(InputScript().Press(f, 300, 200).Move(f + 1, 360, 200).Release(f + 2, 360, 200));
    Step(3);
    EXPECT_TRUE(MobileInput::touchUp());
    EXPECT_EQ(MobileInput::displacement(), Vector2(60, 0)) << "a finger's drag is measured from its press";
    EXPECT_FALSE(MobileInput::tap());
    Step();
    EXPECT_EQ(MobileInput::displacement(), Vector2(60, 0)) << "and stays once the finger is lifted";
}

TEST_F(MobileInputTest, MouseVariant) {
    pointer->source = MobileInput::Source::Mouse;
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    Step();
    EXPECT_TRUE(MobileInput::touchDown());
    EXPECT_TRUE(MobileInput::touching());
    EXPECT_FALSE(MobileInput::moving());
    // Read back rather than assumed to be (100, 100), so the anchor check below depends only on
    // the 2-pixel move and not on how window coordinates map to touch points.
    const Vector2 press = MobileInput::touchPoint();
    Mouse(SDL_MOUSEMOTION, 102, 100);
    Step();
    EXPECT_TRUE(MobileInput::moving());
    EXPECT_EQ(MobileInput::displacement(), Vector2(2, 0));
    Mouse(SDL_MOUSEBUTTONUP, 102, 100);
    Step();
    EXPECT_TRUE(MobileInput::touchUp());
    EXPECT_FALSE(MobileInput::touching());
    // The release moves the anchor to the release point.
    EXPECT_EQ(MobileInput::anchorPoint(), press + Vector2(2, 0));
    EXPECT_TRUE(MobileInput::tap());
}

TEST_F(MobileInputTest, MainPointerCarriesADisabledInputThatGivesNothing) {
    DisabledInput* input = MobileInput::disabled();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(&input->gameObject(), &pointer->gameObject()) << "beside the pointer";
    auto* second = world.CreateObject("Second")->AddComponent<MobileInput>();
    EXPECT_EQ(second->GetComponent<DisabledInput>(), nullptr) << "only the main pointer adds one";
    EXPECT_EQ(MobileInput::disabled(), input);
    // Even under a finger that drags and lifts, a disabled input reads nothing.
    const long long f = next();
    Input::Play(InputScript().Press(f, 100, 100).Move(f + 1, 400, 100).Release(f + 2, 400, 100));
    for (int i = 0; i < 3; ++i) {
        Step();
        const InputManager& in = *input;
        EXPECT_EQ(in.dx(), 0);
        EXPECT_EQ(in.dy(), 0);
        EXPECT_FALSE(in.action());
        EXPECT_FALSE(in.intent());
    }
}

TEST_F(MobileInputTest, AnOverlayHoldingThePointerHidesThePressThatClosesIt) {
    const long long f = next();
    // Capture must be on before the press frame runs. A press that starts under it stays hidden to
    // its end, even though the capture is lifted before the release.
    Input::SetCaptured(true);
    Input::Play(InputScript().Press(f, 100, 100));
    Step();
    EXPECT_FALSE(MobileInput::touching()) << "a press on the overlay reached the game";
    Input::SetCaptured(false);  // the press closed the advert
    Input::Play(InputScript().Release(f + 1, 100, 100));
    Step();
    EXPECT_FALSE(MobileInput::touchUp()) << "the rest of that press became a tap beneath";
    EXPECT_FALSE(MobileInput::tap());
    // Tap puts the press on the coming frame and the release on the one after, hence one step for
    // each check.
    Input::Play(InputScript().Tap(next(), 200, 200));
    Step();
    EXPECT_TRUE(MobileInput::touchDown()) << "the next press is the game's again";
    Step();
    EXPECT_TRUE(MobileInput::tap());
}
