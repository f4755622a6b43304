#include <gtest/gtest.h>

#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

class RectTransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }

    // Fields a caller leaves alone keep their defaults, and several tests count on these being
    // centred anchors and a centred pivot.
    RectTransform* Child(Transform& parent, const std::string& name = "Child") {
        return GameObject::Create(name, &parent)->AddComponent<RectTransform>();
    }

    World world;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

// x and y are the lower-left corner measured from the element's own pivot, so they are negative
// unless the pivot lies on that edge.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

}  // namespace

TEST_F(RectTransformTest, ScaleFactorAcrossScreens) {
    struct Case {
        int w, h;
        // The blend between the width and height ratios is geometric. 1920 x 1080 gives 1.7778 by
        // width and 0.5625 by height; halfway is sqrt(1.7778 * 0.5625) = 1, where a plain average
        // would give 1.17.
        float match, expected;
    } cases[] = {
        {1080, 1920, 0.5f, 1.0f},    {540, 960, 0.5f, 0.5f},      {2160, 3840, 0.0f, 2.0f},
        {1080, 2400, 0.0f, 1.0f},    {1080, 2400, 1.0f, 1.25f},   {1080, 2400, 0.5f, std::sqrt(1.25f)},
        {1920, 1080, 0.0f, 1.7778f}, {1920, 1080, 1.0f, 0.5625f}, {1920, 1080, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-3f) << c.w << "x" << c.h << " match " << c.match;
        // The root fills the screen in canvas units and its world space is screen pixels.
        const auto corners = canvas->rectTransform().GetWorldCorners();
        // Corner 0 is the lower left and corner 2 the upper right.
        EXPECT_NEAR(corners[0].x, 0, 1e-2f);
        EXPECT_NEAR(corners[0].y, 0, 1e-2f);
        EXPECT_NEAR(corners[2].x, static_cast<float>(c.w), 1e-2f);
        EXPECT_NEAR(corners[2].y, static_cast<float>(c.h), 1e-2f);
        EXPECT_NEAR(canvas->transform().localScale.z, c.expected, 1e-3f);
    }
}

TEST_F(RectTransformTest, AMaximumAspectKeepsTheRootInACentredColumn) {
    // A portrait root (9:16 at most) scaled by its column's width: the same 1080-unit-wide panel
    // on a tall phone (taller), a tablet and landscape windows (a column in the middle).
    struct Case {
        int w, h;
        float colX, colW;  // the column in screen pixels
        float scale;
    } cases[] = {
        {540, 960, 0, 540, 0.5f},         {540, 1170, 0, 540, 0.5f},      {768, 1024, 96, 576, 0.5333f},
        {1280, 720, 437.5f, 405, 0.375f}, {900, 600, 281.25f, 337.5f, 0.3125f},
    };
    canvas->maxAspect = 9.0f / 16.0f;
    canvas->matchWidthOrHeight = 0;
    auto* corner = Child(canvas->transform(), "Corner");
    corner->SetAnchors({1, 0}, {1, 0});
    corner->pivot = {1, 0};
    corner->sizeDelta = {100, 100};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-3f);
        const auto corners = canvas->rectTransform().GetWorldCorners();
        EXPECT_NEAR(corners[0].x, c.colX, 1e-2f);
        EXPECT_NEAR(corners[0].y, 0, 1e-2f);
        EXPECT_NEAR(corners[2].x, c.colX + c.colW, 1e-2f);
        EXPECT_NEAR(corners[2].y, static_cast<float>(c.h), 1e-2f);
        EXPECT_NEAR(canvas->rectTransform().rect().width, 1080, 0.1f) << "the panel keeps its design width";
        // An element anchored to the lower-right corner sits at the column's corner, not the screen's.
        EXPECT_NEAR(corner->GetWorldCorners()[3].x, c.colX + c.colW, 1e-2f);
    }
    // No maximum: the whole screen, as before.
    canvas->maxAspect = 0;
    Screen::SetSize(1280, 720);
    EXPECT_NEAR(canvas->rectTransform().GetWorldCorners()[2].x, 1280, 1e-2f);
}

TEST_F(RectTransformTest, AnchorPivotSizeTable) {
    // Parent: the root canvas, 1080 x 1920 at scale 1; rect relative to the child's pivot, and
    // the pivot's world position.
    struct Case {
        // Size is the parent's size times (aMax - aMin) plus delta, and the rectangle starts at
        // -pivot times size. In the inset row the width is 1080 - 20 = 1060 and x is -0.5 * 1060 =
        // -530.
        Vector2 aMin, aMax, pivot, pos, delta;
        Rect rect;
        Vector2 world;
    } cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {-100, -50, 200, 100}, {540, 960}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100}, {0, 0, 200, 100}, {10, 20}},
        {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100}, {-200, -100, 200, 100}, {1070, 1900}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-540, -960, 1080, 1920}, {540, 960}},
        // Stretched with 10 units inset each side (sizeDelta -20, centred pivot).
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {-530, -950, 1060, 1900}, {540, 960}},
        // Stretched horizontally along the top edge, 150 tall, pivot at its top.
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {-540, -150, 1080, 150}, {540, 1920}},
        // Stretch with pivot at the lower-left: the right inset is the whole sizeDelta.
        {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {-20, -20}, {0, 0, 1060, 1900}, {0, 0}},
    };
    // One element serves all rows; each row writes all five layout fields, so nothing is left over
    // from the row before.
    auto* rt = Child(canvas->transform());
    for (const Case& c : cases) {
        rt->anchorMin = c.aMin;
        rt->anchorMax = c.aMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.pos;
        rt->sizeDelta = c.delta;
        ExpectRect(rt->rect(), c.rect.x, c.rect.y, c.rect.width, c.rect.height);
        const Vector3 p = rt->position();
        EXPECT_NEAR(p.x, c.world.x, 1e-2f);
        EXPECT_NEAR(p.y, c.world.y, 1e-2f);
    }
}

TEST_F(RectTransformTest, NestedRectanglesFollowParentAndScreen) {
    auto* panel = Child(canvas->transform(), "Panel");
    panel->Stretch(100, 200, 100, 200);  // 880 x 1520 centred
    auto* button = Child(panel->transform(), "Button");
    // Anchor and pivot both sit at the lower right, so the offset is measured from the panel's
    // corner: right edge 1080 - 100 - 20 = 960, bottom 200 + 20 = 220.
    button->SetAnchors({1, 0}, {1, 0});
    button->pivot = {1, 0};
    button->anchoredPosition = {-20, 20};
    button->sizeDelta = {300, 120};
    auto c = button->GetWorldCorners();
    EXPECT_NEAR(c[0].x, 1080 - 100 - 20 - 300, 1e-2f);
    EXPECT_NEAR(c[0].y, 200 + 20, 1e-2f);
    EXPECT_NEAR(c[2].x, 1080 - 100 - 20, 1e-2f);
    EXPECT_NEAR(c[2].y, 200 + 20 + 120, 1e-2f);

    // Half the screen: everything halves, anchored to the same corner.
    Screen::SetSize(540, 960);
    c = button->GetWorldCorners();
    EXPECT_NEAR(c[0].x, (1080 - 100 - 20 - 300) * 0.5f, 1e-2f);
    EXPECT_NEAR(c[2].y, (200 + 20 + 120) * 0.5f, 1e-2f);

    // A taller phone with width matching: the panel stretches, the button keeps its size.
    Screen::SetSize(1080, 2400);
    // Matching width keeps the scale at 1080 / 1080 = 1. Matching height would give 1.25 and make
    // the button 375 pixels wide.
    canvas->matchWidthOrHeight = 0;
    c = button->GetWorldCorners();
    EXPECT_NEAR(c[2].x - c[0].x, 300, 1e-2f);
    EXPECT_NEAR(c[0].y, 220, 1e-2f);
    EXPECT_NEAR(panel->rect().height, 2400 - 400, 1e-2f);
}

TEST_F(RectTransformTest, MovingTheTransformUpdatesAnchoredPosition) {
    auto* rt = Child(canvas->transform());
    rt->sizeDelta = {100, 100};
    rt->anchoredPosition = {10, 10};
    EXPECT_NEAR(rt->position().x, 550, 1e-3f);
    // A world-space move (as a move animation does) is kept and read back as anchoredPosition.
    rt->transform().SetPosition(Vector3(600, 1000, 0));
    EXPECT_NEAR(rt->position().x, 600, 1e-2f);
    // The offset is taken from the anchor at the canvas centre: 600 - 540 = 60 and 1000 - 960 =
    // 40.
    EXPECT_NEAR(rt->anchoredPosition.x, 60, 1e-2f);
    EXPECT_NEAR(rt->anchoredPosition.y, 40, 1e-2f);
    // And writing anchoredPosition moves the Transform.
    rt->anchoredPosition = {0, 0};
    EXPECT_NEAR(rt->position().y, 960, 1e-2f);
}

TEST_F(RectTransformTest, ContainsScreenPointWithRotationAndScale) {
    auto* parent = Child(canvas->transform(), "Parent");
    // A parent of zero size still places its child, whose centred anchors fall on the parent's
    // pivot; only the parent's scale matters here.
    parent->sizeDelta = {0, 0};
    parent->transform().localScale = Vector3(2, 2, 1);
    auto* rt = Child(parent->transform());
    rt->sizeDelta = {100, 20};  // 200 x 40 pixels on screen, centred at (540, 960)
    struct Case {
        // Half extents on screen are 100 along the bar and 20 across it. At 45 degrees the offset
        // (70, 70) lies about 99 along the bar, just inside, while (70, -70) lies 99 across it,
        // which also pins the rotation as counter-clockwise.
        float angle;
        Vector2 p;
        bool inside;
    } cases[] = {
        {0, {540, 960}, true},
        {0, {639, 979}, true},
        {0, {641, 960}, false},
        {0, {540, 981}, false},
        {90, {540, 1059}, true},
        {90, {639, 960}, false},
        {90, {559, 960}, true},
        {45, {540 + 70, 960 + 70}, true},
        {45, {540 + 70, 960 - 70}, false},
        {0, {440, 940}, true},  // the corner itself
    };
    for (const Case& c : cases) {
        rt->transform().localRotation = Math3D::Euler(0, 0, c.angle);
        EXPECT_EQ(rt->ContainsScreenPoint(c.p), c.inside) << "angle " << c.angle << " at " << c.p.x << "," << c.p.y;
    }
    // A collapsed element contains nothing.
    rt->transform().localScale = Vector3(0, 1, 1);
    // The point is the element's own pivot, so only the zero width can exclude it.
    EXPECT_FALSE(rt->ContainsScreenPoint({540, 960}));
}

TEST_F(RectTransformTest, ElementWithoutCanvasLaysOutAgainstZeroRect) {
    auto* loose = GameObject::Create("Loose")->AddComponent<RectTransform>();
    loose->Stretch(0, 0, 0, 0);
    ExpectRect(loose->rect(), 0, 0, 0, 0);
    // With both anchors together the size is sizeDelta alone, so an empty parent does not shrink
    // it.
    loose->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    loose->sizeDelta = {50, 30};
    ExpectRect(loose->rect(), -25, -15, 50, 30);
}

TEST_F(RectTransformTest, GroupAlphaMultipliesDownTheTree) {
    auto* a = Child(canvas->transform(), "A");
    auto* b = Child(a->transform(), "B");
    auto* c = Child(b->transform(), "C");
    // B gets no group of its own, which shows that alpha passes through it: 0.5 at B and 0.5 * 0.4
    // = 0.2 at C.
    auto* ga = a->gameObject().AddComponent<CanvasGroup>();
    auto* gc = c->gameObject().AddComponent<CanvasGroup>();
    ga->alpha = 0.5f;
    gc->alpha = 0.4f;
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(c->transform()), 0.2f);
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(b->transform()), 0.5f);
    gc->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(c->transform()), 0.4f);
    // Cleared first, so that the 0.4 below comes from A's group being disabled and not from C
    // ignoring it.
    gc->ignoreParentGroups = false;
    ga->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(c->transform()), 0.4f);
    ga->SetEnabled(true);
    ga->interactable = false;
    // Interactability is inherited from A separately from raycast blocking, and it only travels
    // downwards: the canvas above A is unaffected.
    EXPECT_FALSE(CanvasGroup::IsInteractable(c->transform()));
    EXPECT_TRUE(CanvasGroup::BlocksRaycasts(c->transform()));
    EXPECT_TRUE(CanvasGroup::IsInteractable(canvas->transform()));
}
