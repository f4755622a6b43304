/*
 * Checks Easing::Evaluate, which maps a time from 0 to 1 to a progress value for a chosen curve.
 * The tests go from rules shared by the curves in kAll, through known values and the mirror
 * relation, to the optional parameters. Those parameters change meaning with the curve: the third
 * argument is the amplitude for elastic and the overshoot for back, and the fourth is the elastic
 * period.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Ease.h"

using namespace Platform;

namespace {
// A curve added to Ease gets the endpoint checks only once it is listed here as well.
constexpr Ease kAll[] = {
    Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};
}  // namespace

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        // Compared exactly, because some formulas miss their ends: 2^(10(t - 1)) for InExpo is
        // about 0.001 at time 0, not 0.
        EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f);
        // Out-of-range time clamps rather than extrapolating.
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1.5f), 1.0f);
        // Close to the ends the curves are continuous (no jump left for the last frame).
        EXPECT_NEAR(Easing::Evaluate(e, 1e-4f), 0.0f, 0.02f);
        // OutCirc is the steep case at the start: sqrt(1 - (1e-4 - 1)^2) is about 0.014, inside
        // the 0.02 allowed. InCirc is the same at the end.
        EXPECT_NEAR(Easing::Evaluate(e, 1.0f - 1e-4f), 1.0f, 0.02f);
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float want;
    };
    // Two examples: InOutQuart at 0.75 is 1 - 8 * 0.25^4 = 0.96875, and OutBounce at 0.8 is 7.5625
    // * (0.8 - 2.25 / 2.75)^2 + 0.9375 = 0.94. Back curves may leave the range from 0 to 1, as
    // InBack does with -0.0877.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},     {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},   {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InOutQuart, 0.75f, 0.96875f}, {Ease::OutQuint, 0.5f, 0.96875f},     {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InOutExpo, 0.5f, 0.5f},        {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},   {Ease::InBack, 0.5f, -0.0876975f},    {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},       {Ease::OutBounce, 0.5f, 0.765625f},   {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.8f, 0.94f},      {Ease::InOutBounce, 0.5f, 0.5f},      {Ease::OutElastic, 0.5f, 0.9783663f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.want, 1e-5f);
    }
}

TEST(Ease, InAndOutCurvesMirrorEachOther) {
    const Ease pairs[][2] = {{Ease::InQuad, Ease::OutQuad},    {Ease::InCubic, Ease::OutCubic},
                             {Ease::InSine, Ease::OutSine},    {Ease::InExpo, Ease::OutExpo},
                             {Ease::InCirc, Ease::OutCirc},    {Ease::InBack, Ease::OutBack},
                             {Ease::InBounce, Ease::OutBounce}};
    for (auto& p : pairs)
        for (float t : {0.1f, 0.37f, 0.5f, 0.81f}) {
            SCOPED_TRACE(static_cast<int>(p[0]));
            // An out curve is its in curve turned by half a turn: InQuad at 0.1 is 0.01, and 1 -
            // OutQuad at 0.9 is 1 - 0.99.
            EXPECT_NEAR(Easing::Evaluate(p[0], t), 1.0f - Easing::Evaluate(p[1], 1.0f - t), 1e-5f);
        }
}

TEST(Ease, ElasticAmplitudeAndPeriodShapeTheCurve) {
    // Amplitudes below 1 act as 1: the classic curve.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.5f, 0.05f), 1.015625f, 1e-5f);
    // An amplitude of 1 has to be passed here, since the default differs: KnownValues expects
    // 0.9783663 at this same time.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.5f, 0.05f), Easing::Evaluate(Ease::OutElastic, 0.5f, 1.0f), 1e-6f);
    // A larger amplitude overshoots further early on.
    float peakSmall = 0, peakLarge = 0;
    for (float t = 0.01f; t < 1; t += 0.01f) {
        peakSmall = std::max(peakSmall, Easing::Evaluate(Ease::OutElastic, t, 1.0f));
        peakLarge = std::max(peakLarge, Easing::Evaluate(Ease::OutElastic, t, 2.251f));
    }
    EXPECT_GT(peakLarge, peakSmall + 0.1f);
    // A longer period oscillates fewer times: count the crossings of 1.
    auto crossings = [](float period) {
        int n = 0;
        // Zero counts as not above, and the curve starts below 1, so the first sample adds no
        // crossing.
        float prev = 0;
        for (float t = 0.001f; t < 1; t += 0.001f) {
            const float v = Easing::Evaluate(Ease::OutElastic, t, 1.0f, period) - 1.0f;
            if ((v > 0) != (prev > 0)) ++n;
            prev = v;
        }
        return n;
    };
    // A period of 0.1 fits about ten swings into the run, and 0.5 about two.
    EXPECT_GT(crossings(0.1f), crossings(0.5f));
}

TEST(Ease, BackOvershootParameter) {
    float minDefault = 0, minStrong = 0;
    for (float t = 0.01f; t < 1; t += 0.01f) {
        minDefault = std::min(minDefault, Easing::Evaluate(Ease::InBack, t));
        minStrong = std::min(minStrong, Easing::Evaluate(Ease::InBack, t, 4.0f));
    }
    // The cubic t^2 * (2.70158t - 1.70158) is lowest near t = 0.42, at about -0.1.
    EXPECT_NEAR(minDefault, -0.1f, 0.005f);  // the classic 10 % dip
    EXPECT_LT(minStrong, minDefault - 0.1f);
    // With overshoot 0 the formula shrinks to t^3, and 0.5^3 = 0.125 is exact in binary, so
    // equality can be tested.
    EXPECT_EQ(Easing::Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125f);  // no overshoot: a cubic
}
