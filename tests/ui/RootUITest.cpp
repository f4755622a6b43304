/*
 * Exercises how one UI becomes and stays the root, how it hides its end-of-race panel, and how
 * level text, scale factor, start panel and label style behave. Make builds a complete UI with its
 * own canvas, so two of them can compete for the single static root(). The label test likewise
 * watches a static style that a later component replaces. Removal of objects and components is
 * checked after a Step.
 */
#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "tests/ui/UiFixture.h"
#include "ui/Labels.h"
#include "ui/StartPanel.h"
#include "ui/UI.h"

using namespace Racer;

using namespace Platform;

namespace {

class RootUITest : public UiFixture {
protected:
    // A UI on its own root panel, with an end-of-race panel below it (shown).
    Racer::UI* Make(const char* name) {
        Racer::UI* ui = nullptr;
        // The end panel is assigned after AddComponent, yet it is expected to be hidden as soon as
        // Make returns. Wiring therefore has to stay inside the callback, before the creation
        // steps run.
        world.Instantiate([&] {
            GameObject* go = world.CreateObject(name);
            go->AddComponent<Platform::UI::RectTransform>();
            go->AddComponent<Platform::UI::Canvas>();
            GameObject* end = world.CreateObject("End", &go->transform());
            end->AddComponent<Platform::UI::RectTransform>();
            ui = go->AddComponent<Racer::UI>();
            ui->end = end;
            return go;
        });
        return ui;
    }
};

}  // namespace

TEST_F(RootUITest, SecondRootRemovesItselfAndBothHideTheirEndPanel) {
    Racer::UI* first = Make("First");
    Racer::UI* second = Make("Second");
    // The duplicate is gone after the next Step, so its disappearance is read through a Ref; the
    // raw pointer would dangle.
    Ref<Racer::UI> secondRef(second);
    GameObject* secondEnd = second->end.get();
    EXPECT_EQ(Racer::UI::root(), first);
    EXPECT_FALSE(first->end->activeSelf());
    EXPECT_FALSE(secondEnd->activeSelf()) << "hidden by the duplicate too";
    Step();
    EXPECT_FALSE(secondRef) << "the duplicate component is gone";
    EXPECT_EQ(Racer::UI::root(), first);
    EXPECT_EQ(first->rectTransform.get(), first->GetComponent<Platform::UI::RectTransform>());
    EXPECT_EQ(first->canvas.get(), first->GetComponent<Platform::UI::Canvas>());
}

TEST_F(RootUITest, RootStaysRootWhenEnabledAgain) {
    Racer::UI* ui = Make("Root");
    ui->SetEnabled(false);
    // Shown again by hand, so the last check passes only if enabling the root hides the panel once
    // more.
    ui->end->SetActive(true);
    ui->SetEnabled(true);
    Step();
    EXPECT_EQ(Racer::UI::root(), ui) << "not mistaken for a duplicate of itself";
    EXPECT_FALSE(ui->end->activeSelf());
}

TEST_F(RootUITest, NextUIBecomesRootAfterTheRootIsGone) {
    Racer::UI* first = Make("First");
    world.Destroy(&first->gameObject());
    Step();
    Racer::UI* next = Make("Next");
    EXPECT_EQ(Racer::UI::root(), next);
}

TEST_F(RootUITest, LevelTextAndScaleFactor) {
    Screen::SetSize(540, 960);
    Racer::UI* ui = Make("Root");
    auto* label = world.CreateObject("Level", &ui->transform())->AddComponent<Platform::UI::Text>();
    ui->levelLabel = label;
    ui->SetLevel(7);
    EXPECT_EQ(label->text, "ROUND 7");
    EXPECT_FLOAT_EQ(ui->scaleFactor(), 0.5f);
    // Without a canvas there is no factor to read, and 1 is the fallback.
    ui->canvas = nullptr;
    EXPECT_FLOAT_EQ(ui->scaleFactor(), 1);
}

TEST_F(RootUITest, StartPanelHidesItsObject) {
    auto* panel = Element("Start", {0, 0}, {100, 100})->AddComponent<StartPanel>();
    panel->Hide();
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(RootUITest, LabelsStyleComesFromTheFields) {
    // Added outside Instantiate, this component publishes its default fields at once; the second
    // one below has its fields set first and replaces the style.
    world.CreateObject("Defaults")->AddComponent<Labels>();
    ASSERT_TRUE(Labels::style());
    EXPECT_EQ(Labels::style()->fontSize, 16);
    world.Instantiate([&] {
        GameObject* go = world.CreateObject("Labels");
        auto* labels = go->AddComponent<Labels>();
        labels->fontSize = 22;
        labels->fontStyle = FontStyle::Bold;
        labels->color = Color(1, 1, 0, 1);
        return go;
    });
    ASSERT_TRUE(Labels::style());
    const auto style = Labels::style();
    const Labels::Style& s = *style;
    EXPECT_EQ(s.fontSize, 22);
    EXPECT_EQ(s.fontStyle, FontStyle::Bold);
    EXPECT_EQ(s.color, Color(1, 1, 0, 1));
    EXPECT_EQ(s.alignment, TextAnchor::LowerCenter);
    EXPECT_EQ(s.padding, Vector4(0, 0, 0, 0));
    ASSERT_TRUE(s.background);
    ASSERT_EQ(s.background->width, 1);
    ASSERT_EQ(s.background->height, 1);
    const Color32 px = s.background->Pixel(0, 0);
    EXPECT_EQ(px.r, 0);
    // A quarter of 255 is 63.75, which rounds to 64.
    EXPECT_EQ(px.a, 64) << "black at a quarter alpha";
}
