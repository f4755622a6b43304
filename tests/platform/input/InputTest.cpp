/*
 * Drives the input layer with scripted input and hand-made SDL events, then checks what game code
 * would see frame by frame. Both kinds of input wait until the world steps; the poll in that step
 * turns them into touch, mouse, key and axis state. A test therefore queues input, calls Step, and
 * only then asks Input. Input's queries are static and answer for the current world, which is the
 * fixture's unless a test makes another.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

using namespace Platform;

namespace {

// Each test gets its own fixture, and so a new world with no input left over from the test before.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        // Hooks the poll up to the world; the tests' steps rely on it to deliver events.
        Input::Attach(world);
    }
    // The number the coming Step will have. Scripts are keyed by frame number, so input for the
    // current frame would already be late.
    long long next() const { return world.time().frameCount + 1; }
    // Every frame lasts 0.1 s, which the smoothed axis values below depend on.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(0.1f);
    }
    // Asks for the count first because GetTouch throws when there is no touch.
    std::optional<TouchPhase> Phase() const {
        if (Input::touchCount() == 0) return std::nullopt;
        return Input::GetTouch(0).phase;
    }
    World world;
};

// x and y are fractions of the screen, not pixels. The default device stands for a real touch
// screen; a test passes SDL_MOUSE_TOUCHID to get a touch that SDL made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// x and y are window pixels from the top-left. SDL_TOUCH_MOUSEID as which marks a press that SDL
// made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Sets the key code only; the scan code stays zero.
SDL_Event Key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event Window(Uint8 ev) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = ev;
    return e;
}

// Keeps the notifications in order, so a test can check that repeats were dropped as well as which
// values came.
struct Listener : Behaviour {
    std::vector<bool> pauses, focuses;
    int quits = 0;
    void OnApplicationPause(bool p) override { pauses.push_back(p); }
    void OnApplicationFocus(bool f) override { focuses.push_back(f); }
    void OnApplicationQuit() override { ++quits; }
};

}  // namespace

TEST_F(InputTest, ScriptedTouchGoesThroughEveryPhase) {
    const long long f = next();
    // Nothing is scripted for f + 1, which is why the second row is Stationary. Each delta is
    // measured from the frame before: the move from (100, 200) to (130, 240) gives (30, 40), and
    // the release at (150, 260) adds (20, 20).
    Input::Play(InputScript().Press(f, 100, 200).Move(f + 2, 130, 240).Release(f + 3, 150, 260));
    struct Expect {
        std::optional<TouchPhase> phase;
        Vector2 position, delta;
    };
    const Expect table[] = {
        {TouchPhase::Began, {100, 200}, {0, 0}},
        {TouchPhase::Stationary, {100, 200}, {0, 0}},
        {TouchPhase::Moved, {130, 240}, {30, 40}},
        {TouchPhase::Ended, {150, 260}, {20, 20}},
        {std::nullopt, {}, {}},
    };
    for (const auto& e : table) {
        Step();
        ASSERT_EQ(Phase(), e.phase) << "frame " << world.time().frameCount;
        if (!e.phase) continue;
        EXPECT_EQ(Input::GetTouch(0).position, e.position);
        EXPECT_EQ(Input::GetTouch(0).deltaPosition, e.delta);
    }
    // The touch is gone the frame after it ended, and asking for it is then an error rather than
    // an empty touch.
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesAreBothSeen) {
    // All three events arrive before a single poll. If they were folded together the touch would
    // be over before a frame saw it, so the end is held back to the next frame.
    Input::HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
    Input::HandleEvent(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f));
    Input::HandleEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
    Step();
    ASSERT_EQ(Phase(), TouchPhase::Began);
    const Vector2 began = Input::GetTouch(0).position;
    Step();
    EXPECT_EQ(Phase(), TouchPhase::Ended);
    // Finger points are fractions of the screen from the top-left; ours start bottom-left.
    const Vector2 ended = Input::GetTouch(0).position;
    // Comparing the two positions avoids needing the screen size. It also shows that the first
    // frame kept the press point, 0.25, and did not take the later motion to 0.5.
    EXPECT_FLOAT_EQ(ended.x, 2 * began.x);
    EXPECT_FLOAT_EQ(ended.y, began.y);
    Step();
    EXPECT_EQ(Phase(), std::nullopt);
}

TEST_F(InputTest, OnlyTheFirstFingerIsFollowed) {
    Input::HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.9f));
    Step();
    // The second finger lands and moves while the first is held; the touch must stay Stationary,
    // untouched by that motion.
    Input::HandleEvent(Finger(SDL_FINGERDOWN, 2, 0.8f, 0.2f));
    Input::HandleEvent(Finger(SDL_FINGERMOTION, 2, 0.7f, 0.2f));
    Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Phase(), TouchPhase::Stationary);
    Input::HandleEvent(Finger(SDL_FINGERUP, 1, 0.1f, 0.9f));
    Step();
    EXPECT_EQ(Phase(), TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

// SDL can report one press as both a touch and a mouse click, marking the copy with a special
// device id. Taking the copies too would count a single press twice.
TEST_F(InputTest, DeviceEventsMadeUpFromTheOtherDeviceAreIgnored) {
    Input::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
    Input::HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MouseButtonFlagsLastOneFrame) {
    Input::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    Input::HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 12, 20));
    struct Expect {
        bool held, down, up;
    };
    // Though both events are queued before the first poll, press and release are spread over two
    // frames: the button counts as held in the first, released in the second, and idle in the
    // third.
    const Expect table[] = {{true, true, false}, {false, false, true}, {false, false, false}};
    for (const auto& e : table) {
        Step();
        EXPECT_EQ(Input::GetMouseButton(0), e.held);
        EXPECT_EQ(Input::GetMouseButtonDown(0), e.down);
        EXPECT_EQ(Input::GetMouseButtonUp(0), e.up);
    }
    // Window y grows downwards; screen points grow upwards.
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 12);
    // 20 pixels below the top is much further than 20 from the bottom, so an unflipped y would
    // fail here.
    EXPECT_GT(Input::mousePosition().y, 20);
}

TEST_F(InputTest, ATapBeginsOnATouchStartOrAMousePressWithNoFingerDown) {
    // Frame by frame: a finger's start, the finger held (no new tap), the mouse pressed while the
    // finger is still down (the touch wins: no tap), the finger up, then the mouse pressed alone.
    Input::HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    Step();
    ASSERT_TRUE(Input::TapDown().has_value());
    EXPECT_EQ(*Input::TapDown(), Input::GetTouch(0).position);
    Step();
    EXPECT_FALSE(Input::TapDown());
    // The finger is still down, so this press must not start a second tap.
    Input::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    Step();
    EXPECT_FALSE(Input::TapDown());
    Input::HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 10, 20));
    Input::HandleEvent(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
    // Two frames, because the first still shows the touch as Ended and only the second has none.
    Step(2);
    ASSERT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::TapDown());
    Input::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 30, 40));
    Step();
    ASSERT_TRUE(Input::TapDown().has_value());
    EXPECT_EQ(*Input::TapDown(), Input::mousePosition());
}

TEST_F(InputTest, KeysAndRawAxes) {
    struct Case {
        std::vector<SDL_Keycode> held;
        float horizontal, vertical;
    };
    // Arrow keys and letters feed the same axes, and opposite keys held together cancel: left with
    // D gives 0.
    const Case table[] = {
        {{}, 0, 0},        {{SDLK_RIGHT}, 1, 0},
        {{SDLK_a}, -1, 0}, {{SDLK_LEFT, SDLK_d}, 0, 0},
        {{SDLK_w}, 0, 1},  {{SDLK_DOWN, SDLK_RIGHT}, 1, -1},
    };
    for (const auto& c : table) {
        for (SDL_Keycode k : c.held) Input::HandleEvent(Key(SDL_KEYDOWN, k));
        Step();
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
        // Lets go of this row's keys and steps once more, so none is still held in the next row.
        for (SDL_Keycode k : c.held) Input::HandleEvent(Key(SDL_KEYUP, k));
        Step();
    }
    // An unknown axis name throws instead of reading as 0.
    EXPECT_THROW(Input::GetAxis("Jump"), std::invalid_argument);
}

TEST_F(InputTest, KeyDownAndUpAreOneFrameEach) {
    const long long f = next();
    // Down and up share one frame number, yet the up is seen a frame later, so a very short key
    // press is still held for one frame.
    Input::Play(InputScript().KeyDown(f, KeyCode::Space).KeyUp(f, KeyCode::Space));
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputTest, SmoothedAxisRampsSnapsAndFalls) {
    // Each poll sees the 0.1 s of the frame before it; the first poll has none.
    const long long f = next();
    Input::Play(InputScript()
                    .KeyDown(f, KeyCode::RightArrow)
                    .KeyUp(f + 5, KeyCode::RightArrow)
                    .KeyDown(f + 5, KeyCode::LeftArrow)
                    .KeyUp(f + 7, KeyCode::LeftArrow));
    // The axis moves 3 per second, or 0.3 a frame. It climbs to 0.9 and stops at 1, not 1.2. At f
    // + 5 the direction flips, so it snaps to 0 and moves on to -0.3 at once instead of falling
    // from 1. Released at f + 7, it goes from -0.6 back to 0 by 0.3 a frame.
    const float expected[] = {0, 0.3f, 0.6f, 0.9f, 1, -0.3f, -0.6f, -0.3f, 0, 0};
    for (float e : expected) {
        Step();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), e, 1e-5f) << "frame " << world.time().frameCount;
    }
}

TEST_F(InputTest, ApplicationNotificationsReachTheWorld) {
    auto* l = world.CreateObject("listener")->AddComponent<Listener>();
    // Minimizing and entering the background both mean paused, and the two restores both mean
    // resumed, so four events should give just one true and one false.
    Input::HandleEvent(Window(SDL_WINDOWEVENT_MINIMIZED));
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    Input::HandleEvent(bg);  // already paused: no second notification
    Input::HandleEvent(Window(SDL_WINDOWEVENT_RESTORED));
    Input::HandleEvent(Window(SDL_WINDOWEVENT_RESTORED));
    Input::HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Input::HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(l->pauses.empty()) << "delivered in the poll, not at once";
    Step();
    EXPECT_EQ(l->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(l->focuses, (std::vector<bool>{false, true}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Input::HandleEvent(quit);
    Step();
    // The quit event only raises the world's request flag; OnApplicationQuit is not called by the
    // poll.
    EXPECT_EQ(l->quits, 0) << "the frame loop notifies on its way out";
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(InputTest, LosingFocusCancelsTheTouch) {
    const long long f = next();
    Input::Play(InputScript().Press(f, 50, 50));
    Step();
    // No release is ever scripted, so without the cancel the touch would stay down for good.
    Input::HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Step();
    EXPECT_EQ(Phase(), TouchPhase::Canceled);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ANewWorldGetsItsOwnPoll) {
    {
        // While it lives this is the current world, and it polls input without a call to Attach
        // here.
        World other;
        // Counted from the other world's own frames, as next() would use the fixture's.
        const long long f = other.time().frameCount + 1;
        Input::Play(InputScript().Press(f, 5, 5));
        other.Step(0.1f);
        EXPECT_EQ(Input::touchCount(), 1);
    }
    EXPECT_EQ(Input::touchCount(), 0) << "the other world's touch stayed there";
    // The fixture's world is current again and must still take input after the other one is
    // destroyed.
    Input::Play(InputScript().Press(next(), 6, 6));
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(6, 6));
}
