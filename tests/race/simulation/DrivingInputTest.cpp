// The driving inputs read the one pointer (or the keyboard axes) and give the four values a car
// steers by.
#include <cmath>

#include "race/simulation/CarInput.h"
#include "race/simulation/DesktopKeys.h"
#include "race/simulation/JoystickInput.h"
#include "race/simulation/KeyboardInput.h"
#include "race/simulation/RunnerInput.h"
#include "tests/ui/UiFixture.h"

using namespace Racer;

namespace {

class DrivingInputTest : public UiFixture {
protected:
    template <class T>
    T* Add() {
        return world.CreateObject("Car")->AddComponent<T>();
    }
    // Press at the centre on the next frame and drag right by `dx` pixels over `moves` frames,
    // keeping the finger down afterwards.
    void DragRight(float dx, int moves) {
        const Platform::Vector2 c = Platform::Screen::size() * 0.5f;
        Platform::InputScript s;
        s.Press(next(), c.x, c.y);
        for (int i = 1; i <= moves; ++i) s.Move(next() + i, c.x + dx * i / moves, c.y);
        Play(s);
        Step(moves + 1);
    }
    void Release() {
        const Platform::Vector2 p = MobileInput::touchPoint();
        Play(Platform::InputScript().Release(next(), p.x, p.y));
        Step();
    }
};

}  // namespace

TEST_F(DrivingInputTest, CarInputSensitivityComesFromTheStoredSettingAndTheFrameRate) {
    const struct {
        float stored;
        int frameRate;
        float sensitivity;
    } cases[] = {
        {0.28f, 30, 36 * 0.44f},
        {0.0f, 30, 36 * 0.16f},  // nothing stored
        {0.28f, 60, 2 * 36 * 0.44f},
        {0.28f, -1, 36 * 0.44f},  // no target: the pace of 30 the formulas were made for
    };
    for (const auto& c : cases) {
        Platform::PlayerPrefs::Use(nullptr);
        if (c.stored != 0) Platform::PlayerPrefs::SetFloat(CarInput::sensitivityKey, c.stored);
        world.time().targetFrameRate = c.frameRate;
        auto* input = Add<CarInput>();
        Step();
        EXPECT_NEAR(input->sensitivity, c.sensitivity, 1e-4f) << c.stored << " at " << c.frameRate;
    }
}

TEST_F(DrivingInputTest, CarInputSteersByRecentMotionAndCoastsOnceTheFingerIsUp) {
    Platform::PlayerPrefs::SetFloat(CarInput::sensitivityKey, 0.28f);
    world.time().targetFrameRate = 30;
    auto* input = Add<CarInput>();
    Step();
    DragRight(200, 4);
    const float w = MobileInput::screenSize().x;
    const float m = MobileInput::movement().x, d = MobileInput::displacement().x;
    EXPECT_TRUE(input->intent());
    EXPECT_NEAR(input->dx(), std::clamp(input->sensitivity * (m + 0.05f * (d - m)) / w, -1.0f, 1.0f), 1e-5f);
    EXPECT_GT(input->dx(), 0);
    EXPECT_NEAR(input->dy(), std::clamp(2 * d / w, -1.0f, 1.0f), 1e-5f);

    Release();
    EXPECT_TRUE(input->action()) << "the lift is the one-shot action";
    EXPECT_FALSE(input->intent()) << "no finger, no throttle: the car coasts";
    float last = input->dx();
    for (int i = 0; i < 5; ++i) {
        Step();
        EXPECT_FALSE(input->action());
        EXPECT_LE(std::fabs(input->dx()), std::fabs(last) + 1e-6f) << "steering follows the decaying motion";
        last = input->dx();
    }
    // Speed eases towards 1 when not accelerating, a quarter of the way each frame.
    input->speed = 0;
    Step();
    EXPECT_NEAR(input->speed, 0.25f, 1e-6f);
}

TEST_F(DrivingInputTest, JoystickAndRunnerFollowTheDrag) {
    auto* joystick = Add<JoystickInput>();
    auto* runner = Add<RunnerInput>();
    runner->sensitivity = 2;
    Step();
    EXPECT_EQ(runner->speed, 0);
    DragRight(108, 3);  // a tenth of the 1080-pixel screen
    EXPECT_NEAR(joystick->dx(), 0.1f, 1e-5f);
    EXPECT_EQ(joystick->dy(), 0);
    // The runner's speed built up on the frames after the press (its intent lags a frame).
    float speed = 0;
    for (int i = 0; i < 3; ++i) speed = 0.896f * speed + 0.104f * 0.5f;
    EXPECT_NEAR(runner->speed, speed, 1e-5f);
    EXPECT_NEAR(runner->dy(), speed, 1e-5f);
    EXPECT_NEAR(runner->dx(), 2 * speed * 0.1f, 1e-5f);
    Release();
    Step();
    EXPECT_LT(runner->speed, speed) << "without a finger the speed fades";
}

TEST_F(DrivingInputTest, KeyboardWantsToAccelerateOnlyWithBothAxesPressed) {
    auto* keys = Add<KeyboardInput>();
    const struct {
        std::vector<Platform::KeyCode> held;
        bool intent;
        float dxSign;
    } cases[] = {
        {{}, false, 0},
        {{Platform::KeyCode::UpArrow}, false, 0},
        {{Platform::KeyCode::RightArrow}, false, 1},
        {{Platform::KeyCode::UpArrow, Platform::KeyCode::RightArrow}, true, 1},
        {{Platform::KeyCode::W, Platform::KeyCode::A}, true, -1},
    };
    for (const auto& c : cases) {
        keys->_dx = keys->_dy = 0;
        Platform::InputScript s;
        for (auto k : c.held) s.KeyDown(next(), k);
        Play(s);
        Step(20);  // the axes ramp up, the values follow by a tenth a frame
        EXPECT_EQ(keys->intent(), c.intent) << c.held.size() << " keys";
        if (c.dxSign == 0)
            EXPECT_NEAR(keys->dx(), 0, 1e-6f);
        else
            EXPECT_GT(keys->dx() * c.dxSign, 0.1f);
        EXPECT_GE(keys->dy(), -1e-6f);
        // Let go, and wait until the axes are back at rest for the next case.
        Platform::InputScript up;
        for (auto k : c.held) up.KeyUp(next(), k);
        Play(up);
        Step(40);
        ASSERT_EQ(Platform::Input::GetAxis("Horizontal"), 0);
        ASSERT_EQ(Platform::Input::GetAxis("Vertical"), 0);
    }
    // Space is the action key.
    Play(Platform::InputScript().KeyDown(next(), Platform::KeyCode::Space));
    Step();
    EXPECT_TRUE(keys->action());
}

// The desktop keys drive over any touch steering: up alone accelerates, the arrows steer, and
// with no key held the touch steering answers untouched.
TEST_F(DrivingInputTest, DesktopKeysDriveAloneAndLeaveTheTouchSteeringAloneOtherwise) {
    auto* touch = Add<CarInput>();
    auto* keys = Add<DesktopKeys>();
    keys->touch = touch;
    Step();
    EXPECT_FALSE(keys->intent()) << "nothing held, no finger: the car coasts";
    EXPECT_FALSE(keys->keysActive());

    const struct {
        std::vector<Platform::KeyCode> held;
        bool intent;
        float dxSign;
    } cases[] = {
        {{Platform::KeyCode::UpArrow}, true, 0},
        {{Platform::KeyCode::W}, true, 0},
        {{Platform::KeyCode::LeftArrow}, false, -1},
        {{Platform::KeyCode::UpArrow, Platform::KeyCode::D}, true, 1},
    };
    for (const auto& c : cases) {
        Platform::InputScript down, up;
        for (auto k : c.held) down.KeyDown(next(), k);
        Play(down);
        Step(15);
        EXPECT_TRUE(keys->keysActive());
        EXPECT_EQ(keys->intent(), c.intent) << c.held.size() << " keys";
        if (c.dxSign == 0)
            EXPECT_NEAR(keys->dx(), 0, 1e-6f);
        else
            EXPECT_GT(keys->dx() * c.dxSign, 0.5f);
        for (auto k : c.held) up.KeyUp(next(), k);
        Play(up);
        Step(30);  // the axis settles back to 0
        EXPECT_FALSE(keys->keysActive());
        EXPECT_FALSE(keys->intent());
    }

    // No key: a drag steers through the touch input, value for value.
    DragRight(200, 4);
    EXPECT_FALSE(keys->keysActive());
    EXPECT_TRUE(keys->intent()) << "the finger is down";
    EXPECT_EQ(keys->dx(), touch->dx());
    EXPECT_GT(keys->dx(), 0);
    Release();
}
