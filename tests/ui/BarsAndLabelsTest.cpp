/*
 * Tests widgets that turn a value or a colour into what is drawn. Progress writes its clamped
 * amount straight into an image, while StatusBar takes the amount at once and lets a quick filler
 * and a slower trace follow over the next frames. A value that is not a number leaves the old
 * amount in place and is logged once per widget. Label passes a darkened form of its colour on to
 * its shadow and outline.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "tests/ui/UiFixture.h"
#include "ui/Label.h"
#include "ui/Progress.h"
#include "ui/StatusBar.h"
#include "utility/colors/ColorExtensions.h"

using namespace Racer;

using namespace Platform;

namespace {
class BarsAndLabelsTest : public UiFixture {};
}  // namespace

TEST_F(BarsAndLabelsTest, StatusBarDropLeavesATrailThatCatchesUp) {
    StatusBar* bar = nullptr;
    UI::Image *filler = nullptr, *trace = nullptr;
    world.Instantiate([&] {
        GameObject* go = Element("Bar", {0, 0}, {400, 40});
        filler = Element("Filler", {0, 0}, {400, 40}, go)->AddComponent<UI::Image>();
        trace = Element("Trace", {0, 0}, {400, 40}, go)->AddComponent<UI::Image>();
        bar = go->AddComponent<StatusBar>();
        // The images and the colour are set inside the callback because the bar tints its filler
        // during creation, before any frame.
        bar->filler = filler;
        bar->trace = trace;
        bar->fillColor = Color(0, 1, 0, 1);
        return go;
    });
    EXPECT_EQ(filler->color, Color(0, 1, 0, 1));
    bar->SetAmount(-3);
    // The amount is clamped and readable at once; the images catch up only as frames pass.
    EXPECT_EQ(bar->amount(), 0);
    // Eight frames are about 0.27 s, enough for the filler to empty while the trace has lost less
    // than 0.3. The trace then gets another 4 s.
    Step(8);
    EXPECT_LT(filler->fillAmount, 0.01f) << "the filler empties within a few frames";
    EXPECT_GT(trace->fillAmount, 0.7f) << "the trace starts slowly";
    Step(120);
    EXPECT_LT(trace->fillAmount, 0.01f) << "and catches up once the filler has settled";
}

TEST_F(BarsAndLabelsTest, ProgressClampsIntoTheFill) {
    GameObject* go = Element("P", {0, 0}, {10, 10});
    auto* image = go->AddComponent<UI::Image>();
    auto* p = go->AddComponent<Progress>();
    p->fill = image;
    // Pairs of the amount given and the fill expected. The fill is right without stepping a frame.
    const float cases[][2] = {{0.3f, 0.3f}, {-1, 0}, {2, 1}};
    for (auto& c : cases) {
        p->SetAmount(c[0]);
        EXPECT_FLOAT_EQ(image->fillAmount, c[1]);
    }
}

TEST_F(BarsAndLabelsTest, NoNumberKeepsTheBarsAmount) {
    struct Case {
        float value;
        float amount;  // after 0.4, then the value
    };
    // NaN compares false with everything, so an ordinary range check can let it through; both
    // signs are tried. The row with 0.7 is the control, which must be taken over without a
    // warning.
    const Case table[] = {{std::nanf(""), 0.4f}, {-std::nanf(""), 0.4f}, {0.7f, 0.7f}};
    for (const auto& c : table) {
        SCOPED_TRACE(c.value);
        // A capture per row starts the warning counts at zero.
        LogCapture log;
        GameObject* go = Element("Bar", {0, 0}, {10, 10});
        auto* fill = go->AddComponent<UI::Image>();
        auto* progress = go->AddComponent<Progress>();
        progress->fill = fill;
        auto* bar = go->AddComponent<StatusBar>();
        bar->filler = fill;
        // The second pass gives the bad value again, and the count of one below shows that the
        // warning isn't repeated.
        for (int i = 0; i < 2; ++i) {
            progress->SetAmount(0.4f);
            bar->SetAmount(0.4f);
            progress->SetAmount(c.value);
            bar->SetAmount(c.value);
        }
        EXPECT_FLOAT_EQ(progress->amount(), c.amount);
        EXPECT_FLOAT_EQ(fill->fillAmount, c.amount);
        EXPECT_FLOAT_EQ(bar->amount(), c.amount);
        const int warnings = std::isnan(c.value) ? 1 : 0;
        EXPECT_EQ(log.Count("Progress Bar was given no number; keeping its amount"), warnings) << "once";
        EXPECT_EQ(log.Count("StatusBar Bar was given no number; keeping its amount"), warnings) << "once";
        world.DestroyImmediate(go);
    }
}

TEST_F(BarsAndLabelsTest, LabelDarkensItsEffects) {
    Label* label = nullptr;
    world.Instantiate([&] {
        GameObject* go = Element("L", {0, 0}, {10, 10});
        go->AddComponent<UI::Text>();
        go->AddComponent<UI::Shadow>();
        go->AddComponent<UI::Outline>();
        label = go->AddComponent<Label>();
        return go;
    });
    label->SetColor(Color(1, 0.5f, 0, 0.5f));
    EXPECT_EQ(label->color(), Color(1, 0.5f, 0, 0.5f));
    const Color dark = label->_shadow->effectColor;
    // The orange given has brightness 1, its largest channel, and the effects get the same colour
    // at 0.67. They are opaque even though the text is half transparent.
    EXPECT_NEAR(Utility::Colors::V(dark), 0.67f, 1e-4f);
    EXPECT_FLOAT_EQ(dark.a, 1);
    EXPECT_EQ(label->_outline->effectColor, dark);
    // An outline is itself a kind of shadow, so a search for a shadow could return the outline.
    // The label must hold two separate components.
    EXPECT_NE(label->_shadow.get(), static_cast<UI::Shadow*>(label->_outline.get()));
}
