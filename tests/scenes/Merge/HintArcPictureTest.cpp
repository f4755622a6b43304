// The grid's hint arc runs from a blueprint to the car, across the row of tier labels in front
// of the car: drawn, it must pass behind a label's plate, which stays as it is without the arc.
// Rendered offscreen (skipped where no GL context can be made).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "merge/Hint.h"
#include "merge/MergeSystem.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Screen.h"
#include "save/SaveSystem.h"
#include "scenes/Scenes.h"
#include "services/Consent.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tutorial/Tutorial.h"
#include "world/SceneNames.h"

using namespace Racer;
using namespace Platform;

namespace {

class HintArcPictureTest : public RenderTest::Offscreen<900, 600> {
protected:
    void SetUp() override {
        Offscreen::SetUp();
        if (!display) return;
        Screen::SetSize(kW, kH);
        PlayerPrefs::Use(nullptr);
        PlayerPrefs::SetInt(SaveSystem::Version, 1);
        PlayerPrefs::SetInt(Consent::key, 1);
        // Building the car up, with a wheels blueprint in the first cell (under the engine's
        // label) that would raise the car: the hint arcs from it to the car.
        PlayerPrefs::SetInt(Tutorial::stepKey, 7);
        PlayerPrefs::SetString("UpgradeSystem.status", R"({"engine":3,"wheels":1,"body":2})");
        std::string costs;
        for (int k = 0; k < 12; ++k) costs += std::string(k ? "," : "") + R"({"value":0.0,"_unit":2})";
        PlayerPrefs::SetString("MergeSystem.status", R"({"costs":[)" + costs + R"(],"items":[{"type":1,"tier":1}]})");
        Input::Attach(world);
        Scenes::Register(world);
        world.LoadSceneNow(world.SceneIndex(SceneNames::Merge));
    }
    void TearDown() override {
        PlayerPrefs::Use(nullptr);
        Offscreen::TearDown();
    }
    std::vector<std::uint8_t> Frame(int steps) {
        for (int i = 0; i < steps; ++i) world.Step(1.0f / 30);
        return display->ReadPixels();
    }
};

TEST_F(HintArcPictureTest, TheArcPassesBehindTheTierLabels) {
    if (!display) return;
    Frame(60);
    auto* grid = world.FindObjectOfType<MergeSystem>();
    auto* hint = world.FindObjectOfType<Hint>();
    ASSERT_TRUE(grid && grid->mergeCam && hint && hint->line);
    LineRenderer& line = *hint->line;
    ASSERT_TRUE(line.isActiveAndEnabled() && !line.empty()) << "no hint arc shown";
    Camera& cam = *grid->mergeCam;

    // The plate nearest the engine's label, on the screen (origin bottom left).
    TextMesh* label = nullptr;
    for (auto* t : world.FindObjectsOfType<TextMesh>())
        if (t->gameObject().name == "Engine Tier") label = t;
    ASSERT_NE(label, nullptr);
    MeshRenderer* plate = nullptr;
    float nearest = 1e9f;
    for (auto* m : world.FindObjectsOfType<MeshRenderer>())
        if (m->gameObject().name == "Plate") {
            const float d = glm::length(m->bounds().center - label->transform().position());
            if (d < nearest) nearest = d, plate = m;
        }
    ASSERT_NE(plate, nullptr);
    const Bounds b = plate->bounds();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int k = 0; k < 8; ++k) {
        const Vector3 c = b.center + Vector3(k & 1 ? b.extents.x : -b.extents.x, k & 2 ? b.extents.y : -b.extents.y,
                                             k & 4 ? b.extents.z : -b.extents.z);
        const Vector3 p = cam.WorldToScreenPoint(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // Inside its edges, where nothing else of the workshop is drawn.
    const int left = static_cast<int>(x0) + 3, right = static_cast<int>(x1) - 3;
    const int bottom = static_cast<int>(y0) + 3, top = static_cast<int>(y1) - 3;
    ASSERT_TRUE(left < right && bottom < top);

    int crossing = 0;
    for (const Vector3& p : line.positions()) {
        const Vector3 s = cam.WorldToScreenPoint(p);
        if (s.x > left && s.x < right && s.y > bottom && s.y < top) ++crossing;
    }
    // A straight run between two samples may cross without a sample inside: look along it too.
    for (size_t i = 1; i < line.positions().size() && !crossing; ++i)
        for (float u = 0; u <= 1; u += 0.05f) {
            const Vector3 s = cam.WorldToScreenPoint(glm::mix(line.positions()[i - 1], line.positions()[i], u));
            if (s.x > left && s.x < right && s.y > bottom && s.y < top) ++crossing;
        }
    ASSERT_GT(crossing, 0) << "the arc does not cross the engine's label here; the picture shows nothing";

    const auto with = display->ReadPixels();
    line.SetEnabled(false);
    const auto without = Frame(1);
    int changed = 0, all = 0;
    for (int y = bottom; y < top; ++y)
        for (int x = left; x < right; ++x) {
            const size_t i = (static_cast<size_t>(kH - 1 - y) * kW + static_cast<size_t>(x)) * 4;
            ++all;
            for (int c = 0; c < 3; ++c)
                if (std::abs(static_cast<int>(with[i + c]) - static_cast<int>(without[i + c])) > 24) {
                    ++changed;
                    break;
                }
        }
    EXPECT_LE(changed, all / 100) << changed << " of " << all << " pixels of the label change with the arc";
}

}  // namespace
