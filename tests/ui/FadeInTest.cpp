/*
 * Checks a cover image that fades out during the first second of a scene and then destroys its own
 * object. The fade follows the time since the scene was loaded, so tests that make several covers
 * reset the scene's load time before each one. Duration scales the reported time left, not the
 * moment when the cover goes. A bad duration or a missing image is logged at creation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"
#include "tests/ui/UiFixture.h"
#include "ui/FadeIn.h"

using namespace Racer;

using namespace Platform;

namespace {

class FadeInTest : public UiFixture {
protected:
    FadeIn* Make(float duration, bool withImage = true) {
        FadeIn* f = nullptr;
        world.Instantiate([&] {
            GameObject* go = Element("Cover", {0, 0}, {1080, 1920});
            if (withImage) {
                image = go->AddComponent<UI::Image>();
                image->color = Color(0, 0, 0, 1);
                // The image starts switched off and opaque, so finding it enabled later proves
                // that the fade turned it on.
                image->SetEnabled(false);
            }
            f = go->AddComponent<FadeIn>();
            f->duration = duration;
            cover = go;
            return go;
        });
        return f;
    }
    UI::Image* image = nullptr;
    // This reference turns false once the object is destroyed, whereas the plain image pointer
    // does not. Read the image only while the cover is still there.
    Ref<GameObject> cover;
};

}  // namespace

TEST_F(FadeInTest, AlphaShrinksByTheShareLeftEachFrame) {
    FadeIn* f = Make(0.6f);
    EXPECT_TRUE(image->enabled()) << "the cover shows from the start";
    EXPECT_FLOAT_EQ(f->_left, 0.6f);
    float alpha = 1;
    for (int i = 0; i < 20; ++i) {
        Step();
        const float s = Time::timeSinceLevelLoad();
        // The factor is applied to the alpha left by the frame before, so the fade builds up. The
        // time left is worked out afresh from the duration instead: at s = 0.5 it is 0.6 * 0.75 =
        // 0.45.
        alpha *= 1 - s * s;
        ASSERT_TRUE(cover) << "still there at " << s;
        EXPECT_NEAR(image->color.a, alpha, 1e-6f) << "at " << s;
        EXPECT_NEAR(f->_left, 0.6f * (1 - s * s), 1e-6f);
        EXPECT_FLOAT_EQ(f->t, s);
    }
}

TEST_F(FadeInTest, GoneWithinTheSceneFirstSecond) {
    // Whatever the duration, the share left reaches 0 at one second.
    const float durations[] = {0.25f, 1, 4};
    for (float d : durations) {
        SCOPED_TRACE(d);
        // The previous cover used up the scene's first second; without this the next would start
        // with its fade already over.
        world.time().sceneLoadTime = world.time().time;
        Make(d);
        int frames = 0;
        // The bound of 60 frames ends the loop if the cover is never destroyed.
        while (cover && frames < 60) {
            Step();
            ++frames;
        }
        EXPECT_FALSE(cover) << "destroyed";
        EXPECT_LE(frames, 31) << "by one second (30 frames) plus the frame of the destroy";
    }
}

TEST_F(FadeInTest, BadDurationIsReportedAndStillFades) {
    const float durations[] = {0, -2, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    for (float d : durations) {
        SCOPED_TRACE(d);
        world.time().sceneLoadTime = world.time().time;
        LogCapture log;
        FadeIn* f = Make(d);
        EXPECT_TRUE(log.Contains("has duration")) << "reported";
        // After 10 frames, a third of a second, the cover must be partly faded. The 25 frames
        // further down bring the total to 35, past the 31 that a good duration needs at most.
        Step(10);
        ASSERT_TRUE(cover);
        EXPECT_TRUE(std::isfinite(image->color.a));
        EXPECT_TRUE(std::isfinite(f->_left));
        EXPECT_GT(image->color.a, 0);
        EXPECT_LT(image->color.a, 1);
        Step(25);
        EXPECT_FALSE(cover) << "gone all the same";
    }
}

TEST_F(FadeInTest, WithoutAnImageNothingHappens) {
    LogCapture log;
    FadeIn* f = Make(1, false);
    EXPECT_TRUE(log.Contains("no image"));
    // Forty frames outlast the one second in which a cover with an image would be gone.
    Step(40);
    ASSERT_TRUE(cover) << "only a transparent cover removes itself";
    EXPECT_FALSE(f->overlay);
}
