// A step's hand anchor kept on a control: laid out by the control's own sums beside it, on its
// position inside a moved or scaled panel, and found once a control made later exists.
#include <gtest/gtest.h>

#include "platform/ui/RectTransform.h"
#include "tests/ui/UiFixture.h"
#include "tutorial/HandTarget.h"

using namespace Racer;
using namespace Platform;

namespace {

class HandTargetTest : public UiFixture {
protected:
    // A full-screen layer (as a step panel is) with an anchor that follows `find`.
    HandTarget* Anchor(std::function<UI::RectTransform*()> find) {
        GameObject* layer = Element("Layer", {0, 0}, {0, 0});
        Rect(layer).SetAnchors({0, 0}, {1, 1});
        GameObject* anchor = Element("Hand Anchor", {0, 0}, {150, 150}, layer);
        auto* t = anchor->AddComponent<HandTarget>();
        t->control = std::move(find);
        t->offset = offset;
        return t;
    }
    static Vector2 At(HandTarget& t) { return Vector2(t.GetComponent<UI::RectTransform>()->position()); }
    static Vector2 Pivot(GameObject* go) { return Vector2(Rect(go).position()); }

    const Vector2 offset{40, -70};
};

}  // namespace

TEST_F(HandTargetTest, BesideTheControlItTakesTheControlsPlacementAndFollowsItsMoves) {
    GameObject* button = Element("Button", {-350, 150}, {330, 190});
    Rect(button).SetAnchors({0.5f, 0}, {0.5f, 0});
    HandTarget* t = Anchor([r = &Rect(button)] { return r; });
    t->Follow();
    const float s = root->transform().lossyScale().x;
    EXPECT_EQ(At(*t), Pivot(button) + offset * s) << "the same sums, to the bit";
    Rect(button).anchoredPosition = {100, 400};
    t->Follow();
    EXPECT_EQ(At(*t), Pivot(button) + offset * s);
}

TEST_F(HandTargetTest, InsideAnotherPanelItSitsOnTheControlsPosition) {
    struct Case {
        const char* name;
        Vector2 panelAt;
        float panelScale;
    };
    const Case table[] = {{"moved", {0, -480}, 1}, {"scaled", {-110, 380}, 0.8f}, {"both", {200, 300}, 0.5f}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        GameObject* panel = Element("Panel", c.panelAt, {400, 600});
        panel->transform().localScale = {c.panelScale, c.panelScale, 1};
        GameObject* button = Element("Button", {0, 135}, {200, 120}, panel);
        HandTarget* t = Anchor([r = &Rect(button)] { return r; });
        t->Follow();
        const float s = root->transform().lossyScale().x;
        const Vector2 want = Pivot(button) + offset * s;
        EXPECT_NEAR(At(*t).x, want.x, 1e-3f);
        EXPECT_NEAR(At(*t).y, want.y, 1e-3f);
        // The panel slides in: the anchor goes with it.
        Rect(panel).anchoredPosition += Vector2(0, 50);
        t->Follow();
        EXPECT_NEAR(At(*t).y, want.y + 50 * s, 1e-3f);
    }
}

TEST_F(HandTargetTest, AControlMadeLaterIsFoundOnceItExistsAndTheAnchorWaitsTillThen) {
    GameObject* button = nullptr;
    HandTarget* t = Anchor([&button]() -> UI::RectTransform* { return button ? &Rect(button) : nullptr; });
    const Vector2 before = At(*t);
    t->Follow();
    EXPECT_EQ(At(*t), before) << "nothing to point at yet";
    button = Element("Reward", {300, 200}, {180, 180});
    t->Follow();
    EXPECT_NEAR(glm::length(At(*t) - (Pivot(button) + offset * root->transform().lossyScale().x)), 0, 1e-3f);
}
