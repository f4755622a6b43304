/*
 * Checks that a marker on the panel follows an object in the world through a camera. Each test
 * places the target, steps the world and compares the marker with a projection worked out by hand
 * in Expected. The marker moves during a step, so a position set just before shows only after it.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "tests/ui/UiFixture.h"
#include "tutorial/TutorialFocus.h"

using namespace Racer;

using namespace Platform;

namespace {

// Cameras look along +z from the origin with a 60 degree vertical field of view, so a world
// point (x, y, z) lands at the screen centre + (x, y) / z * (h / 2) / tan(30 degrees), where h
// is the screen height (pixels are square).
class TutorialFocusTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Screen::SetSize(540, 960);  // panel scale 0.5: panel units are two pixels
        cam = world.CreateObject("Main Camera")->AddComponent<Camera>();
        target = world.CreateObject("Car");
        world.Instantiate([&] {
            GameObject* go = Element("Marker", {0, 0}, {40, 40});
            focus = go->AddComponent<TutorialFocus>();
            return go;
        });
    }
    // The parameter hides the fixture's world. 480 is half the screen height and 0.577 the tangent
    // of 30 degrees, about 831 pixels per unit at distance 1. The point (1, 1, 10) thus lands 83.1
    // pixels right of and above the centre, at (353.1, 563.1).
    static Vector2 Expected(Vector3 world) {
        const float perUnit = 480 / 0.57735027f;
        return Vector2(270, 480) + Vector2(world.x, world.y) / world.z * perUnit;
    }
    UI::RectTransform& Marker() { return *focus->GetComponent<UI::RectTransform>(); }
    void ExpectAt(Vector2 screen) {
        const Vector3 p = Marker().position();
        EXPECT_NEAR(p.x, screen.x, 0.01f);
        EXPECT_NEAR(p.y, screen.y, 0.01f);
        EXPECT_EQ(p.z, 0) << "on the panel, whatever the distance";
    }
    Camera* cam = nullptr;
    GameObject* target = nullptr;
    TutorialFocus* focus = nullptr;
};

}  // namespace

TEST_F(TutorialFocusTest, StaysOverTheWorldObjectThroughTheMainCamera) {
    focus->lock3D = target;
    focus->offset = {20, -10};
    const Vector3 places[] = {{0, 0, 10}, {1, 1, 10}, {-2, 3, 20}};
    for (const Vector3& at : places) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y << "," << at.z);
        target->transform().SetPosition(at);
        Step();
        // The offset is added in screen pixels after projection, so it does not shrink with
        // distance.
        ExpectAt(Expected(at) + Vector2(20, -10));
    }
    EXPECT_EQ(focus->cam.get(), cam) << "the main camera stands in when none is set";
    // In panel units from the panel's centre.
    const Vector2 anchored = Marker().anchoredPosition;
    // Dividing by the panel scale turns pixels into panel units: x is (-83.1 + 20) / 0.5, about
    // -126.3. The tolerance doubles with it.
    const Vector2 want = (Expected({-2, 3, 20}) + Vector2(20, -10) - Vector2(270, 480)) / 0.5f;
    EXPECT_NEAR(anchored.x, want.x, 0.02f);
    EXPECT_NEAR(anchored.y, want.y, 0.02f);
}

TEST_F(TutorialFocusTest, UsesItsOwnCameraWhenSet) {
    Camera* side = world.CreateObject("Side")->AddComponent<Camera>();
    side->transform().SetPosition(Vector3(5, 0, 0));
    focus->cam = side;
    focus->lock3D = target;
    // Seen from the side camera this is (1, 1, 10). The main camera would put it near x = 769
    // instead of 353.
    target->transform().SetPosition(Vector3(6, 1, 10));
    Step();
    ExpectAt(Expected({1, 1, 10}));
}

TEST_F(TutorialFocusTest, WithoutATargetTheMarkerStays) {
    Marker().anchoredPosition = {30, 40};
    Step(3);
    EXPECT_EQ(Marker().anchoredPosition, Vector2(30, 40));
    focus->lock3D = target;
    target->transform().SetPosition(Vector3(0, 0, 5));
    Step();
    ExpectAt(Expected({0, 0, 5}));
    world.Destroy(target);
    // Lets the destruction take effect before the resting position is noted.
    Step(2);
    const Vector2 left = Marker().anchoredPosition;
    Step();
    EXPECT_EQ(Marker().anchoredPosition, left) << "a destroyed target leaves the marker where it was";
}
