// The workshop's first tutorial steps as the player meets them, headless: each step's hand
// moves as the gesture it asks for (a tap on the buy button, a drag from the first cell to the
// car, presses on the car, which a marker keeps the hand over), and the scene's black cover
// lifts within its first second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "economy/Car.h"
#include "platform/math/Types.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/scenes/Merge/WorkshopScene.h"
#include "tutorial/HandTarget.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialFocus.h"
#include "tutorial/TutorialScreen.h"
#include "ui/FadeIn.h"
#include "ui/TapHoldMovement.h"
#include "ui/TouchMovement.h"

using namespace Racer;
using Platform::Vector2;

namespace {

class TutorialHintsTest : public Testing::WorkshopScene {
protected:
    // The workshop opened at `step`, with the hand given time to reach its first place.
    TutorialScreen* OpenAt(int step) {
        Platform::PlayerPrefs::SetInt(Tutorial::stepKey, step);
        Open();
        Steps(30);
        return world.FindObjectOfType<TutorialScreen>();
    }

    // How far the hint and the hand travel over three seconds.
    struct Travel {
        Vector2 hintMin{1e9f}, hintMax{-1e9f};
        float handSpan = 0;
    };
    Travel Watch(TutorialScreen& screen) {
        Travel t;
        Platform::UI::RectTransform* hint = screen.handAnchor.get();
        Vector2 handMin(1e9f), handMax(-1e9f);
        for (int i = 0; i < 90; ++i) {
            Steps(1);
            t.hintMin = glm::min(t.hintMin, hint->anchoredPosition);
            t.hintMax = glm::max(t.hintMax, hint->anchoredPosition);
            const Vector2 hand(screen.hand->rectTransform().position());
            handMin = glm::min(handMin, hand);
            handMax = glm::max(handMax, hand);
        }
        t.handSpan = glm::length(handMax - handMin);
        return t;
    }
};

TEST_F(TutorialHintsTest, TheBuyStepsHandTapsTheButton) {
    TutorialScreen* screen = OpenAt(0);
    ASSERT_NE(screen, nullptr);
    Platform::UI::RectTransform* hint = screen->handAnchor.get();
    ASSERT_NE(hint, nullptr);
    auto* tap = hint->GetComponent<TouchMovement>();
    ASSERT_NE(tap, nullptr);
    EXPECT_TRUE(tap->isActiveAndEnabled()) << "the shown step's hint runs";
    EXPECT_NE(hint->GetComponentInParent<HandTarget>(), nullptr) << "its anchor stays on the button";
    const Travel t = Watch(*screen);
    const Vector2 span = t.hintMax - t.hintMin;
    EXPECT_NEAR(span.x, std::fabs(tap->range.x), 1.0f) << "over the whole range and back";
    EXPECT_NEAR(span.y, std::fabs(tap->range.y), 1.0f);
    EXPECT_GT(t.handSpan, 5) << "the hand follows the tapping";
    EXPECT_LT(glm::length(span), 60) << "a tap, not a drag";

    // The other steps' hints wait with their panels.
    for (const auto& s : screen->steps) {
        if (!s || s.get() == screen->steps[0].get()) continue;
        for (TouchMovement* m : s->gameObject().GetComponentsInChildren<TouchMovement>(true))
            EXPECT_FALSE(m->enabled());
    }
}

TEST_F(TutorialHintsTest, TheFirstDragGoesFromTheCellToTheCar) {
    TutorialScreen* screen = OpenAt(1);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->handAnchor, nullptr);
    auto* drag = screen->handAnchor->GetComponent<TouchMovement>();
    ASSERT_NE(drag, nullptr);
    EXPECT_GT(drag->range.y, 200) << "up from the grid to the car";
    const Travel t = Watch(*screen);
    EXPECT_GT(t.hintMax.y - t.hintMin.y, 200);
    EXPECT_GT(t.handSpan, 100) << "the hand shows the whole drag";
}

TEST_F(TutorialHintsTest, TheCarsHandPressesAndStaysOverTheCar) {
    TutorialScreen* screen = OpenAt(2);
    ASSERT_NE(screen, nullptr);
    Platform::UI::RectTransform* hint = screen->handAnchor.get();
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(hint->GetComponent<TapHoldMovement>(), nullptr);
    auto* focus = hint->GetComponentInParent<TutorialFocus>();
    ASSERT_NE(focus, nullptr);
    Car* car = world.FindObjectOfType<Car>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(focus->lock3D.get(), &car->gameObject());
    const Travel t = Watch(*screen);
    EXPECT_GT(t.hintMax.y - t.hintMin.y, 15) << "it presses";

    // The marker sits where the camera shows the car.
    Platform::Camera* cam = Platform::Camera::main();
    ASSERT_NE(cam, nullptr);
    const Platform::Vector3 shown = cam->WorldToScreenPoint(car->transform().position());
    EXPECT_NEAR(focus->transform().position().x, shown.x, 2.0f);
    EXPECT_NEAR(focus->transform().position().y, shown.y, 2.0f);
}

TEST_F(TutorialHintsTest, TheWorkshopsCoverLiftsWithinTheFirstSecond) {
    Open();  // five frames in
    FadeIn* fade = world.FindObjectOfType<FadeIn>();
    ASSERT_NE(fade, nullptr);
    ASSERT_TRUE(fade->overlay);
    EXPECT_GT(fade->overlay->color.a, 0.5f) << "still dark";
    Steps(30);
    EXPECT_EQ(world.FindObjectOfType<FadeIn>(), nullptr) << "gone by the first second";
}

}  // namespace
