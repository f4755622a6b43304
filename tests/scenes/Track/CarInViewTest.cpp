// The chase camera keeps the player's car in the picture while it steers at full lock into the
// rail, headless and seeded on the Track scene; and the cap on the look offset grows with the
// distance to the car and the width of the view.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"
#include "race/simulation/RaceCar.h"
#include "scenes/Scenes.h"
#include "scenes/Track/CarInView.h"
#include "world/SceneNames.h"

using namespace Racer;
using namespace Platform;

namespace {

TEST(CarInViewTest, TheCarStaysInThePictureAtFullLock) {
    Log::SetConsole(false);
    Screen::SetSize(540, 960);
    for (KeyCode key : {KeyCode::LeftArrow, KeyCode::RightArrow}) {
        World world;
        Scenes::Boot boot;
        boot.scene = SceneNames::Track;
        boot.seed = 4;
        ASSERT_TRUE(Scenes::Start(world, boot));
        RaceCar* car = world.FindObjectOfType<RaceCar>();
        ASSERT_TRUE(car && car->cam);
        ASSERT_NE(world.FindObjectOfType<Scenes::CarInView>(), nullptr);
        Input::Play(InputScript().KeyDown(30, key));
        int outside = 0;
        float widest = 0;
        for (int frame = 0; frame < 240; ++frame) {
            world.Step(1.0f / 30);
            if (frame < 30) continue;
            const Vector3 v = car->cam->WorldToViewportPoint(car->transform().position());
            if (v.z <= 0 || v.x < 0.1f || v.x > 0.9f) ++outside;
            widest = std::max(widest, std::fabs(v.x - 0.5f));
        }
        Input::Play(InputScript());
        EXPECT_EQ(outside, 0) << "widest " << widest;
        EXPECT_GT(widest, 0.05f) << "the camera no longer swings into the turn at all";
    }
}

TEST(CarInViewTest, TheCapGrowsWithDistanceAndView) {
    const float near = Scenes::CarInView::Limit(5, 60, 0.5625f, 0.6f);
    const float far = Scenes::CarInView::Limit(10, 60, 0.5625f, 0.6f);
    const float wide = Scenes::CarInView::Limit(10, 60, 1.7778f, 0.6f);
    EXPECT_NEAR(far, 2 * near, 1e-4f);
    EXPECT_NEAR(wide / far, 1.7778f / 0.5625f, 1e-3f);
    EXPECT_NEAR(far, 10 * std::tan(30 * 3.14159265f / 180) * 0.5625f * 0.6f, 1e-4f);
    EXPECT_EQ(Scenes::CarInView::Limit(-1, 60, 1, 1), 0);
}

}  // namespace
