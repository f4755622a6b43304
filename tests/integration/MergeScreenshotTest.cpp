#include <gtest/gtest.h>

#include <algorithm>

#include "merge/CostButton.h"
#include "merge/MergeSystem.h"
#include "merge/UpgradeSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shader.h"
#include "race/management/RaceSelect.h"
#include "save/SaveSystem.h"
#include "scenes/Scenes.h"
#include "services/Consent.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "world/SceneNames.h"

using namespace Racer;
using namespace Platform;

namespace {

class MergeScreenshotTest : public RenderTest::Offscreen<540, 960> {
protected:
    void SetUp() override {
        Offscreen::SetUp();
        if (!display) return;
        PlayerPrefs::Use(nullptr);
    }
    void TearDown() override {
        Offscreen::TearDown();
        PlayerPrefs::Use(nullptr);
    }
    Color32 At(int x, int ySp) const {
        const int y = kH - 1 - std::clamp(ySp, 0, kH - 1);
        const size_t i = (static_cast<size_t>(y) * kW + std::clamp(x, 0, kW - 1)) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
    Color32 At(Vector2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
    static float Saturation(Color32 c) {
        const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
        return hi == 0 ? 0 : static_cast<float>(hi - lo) / static_cast<float>(hi);
    }

    std::vector<std::uint8_t> px;
};

TEST_F(MergeScreenshotTest, ShowsTheCarTheGridAndTheButtons) {
    // A player past the tutorial's first chapter with a tier-3 car and two blueprints.
    PlayerPrefs::SetInt(SaveSystem::Version, 1);
    PlayerPrefs::SetInt("Tutorial.step", 7);
    PlayerPrefs::SetInt(Consent::key, 1);  // consent answered in an earlier session: no dialog
    PlayerPrefs::SetFloat("Wallet.money", 5000);
    PlayerPrefs::SetString("UpgradeSystem.status", R"({"engine":3,"wheels":3,"body":3})");
    Scenes::Register(world);
    world.LoadSceneNow(world.SceneIndex(SceneNames::Merge));
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 30);
    px = display->ReadPixels();

    auto* grid = world.FindObjectOfType<MergeSystem>();
    auto* upgrades = world.FindObjectOfType<UpgradeSystem>();
    ASSERT_TRUE(grid && upgrades);

    // The car's body, seen by the workshop camera: the tier colour, not the grey road.
    // An open cell is a pale tile; the board around it is dark blue; a locked cell is red.
    Camera* gridCam = grid->mergeCam.get();
    const Vector3 open = gridCam->WorldToScreenPoint(grid->Cells()[2]->transform().position());
    const Color32 tile = At(static_cast<int>(open.x), static_cast<int>(open.y) + 15);
    EXPECT_GT(tile.b, 170) << int(tile.r) << "," << int(tile.g) << "," << int(tile.b);
    const Vector3 between = gridCam->WorldToScreenPoint(
        (grid->Cells()[1]->transform().position() + grid->Cells()[2]->transform().position()) * 0.5f);
    const Color32 board = At(static_cast<int>(between.x), static_cast<int>(between.y));
    EXPECT_LT(board.r, 90);
    EXPECT_GT(board.b, board.r);
    const Vector3 locked = gridCam->WorldToScreenPoint(grid->Cells()[11]->transform().position());
    const Color32 lock = At(static_cast<int>(locked.x) - 40, static_cast<int>(locked.y) + 40);
    EXPECT_GT(lock.r, lock.g + 30) << int(lock.r) << "," << int(lock.g) << "," << int(lock.b);

    // The buy button is green and pressable (money in hand), the income button orange.
    CostButton* buy = upgrades->buyParts.get();
    CostButton* income = upgrades->incomeUpgrade.get();
    ASSERT_TRUE(buy && income);
    const Vector2 b = buy->top->rectTransform().WorldBounds().center();
    const Color32 green = At(static_cast<int>(b.x) - 60, static_cast<int>(b.y));
    EXPECT_GT(green.g, green.r + 40) << int(green.r) << "," << int(green.g) << "," << int(green.b);
    const Vector2 i = income->top->rectTransform().WorldBounds().center();
    const Color32 orange = At(static_cast<int>(i.x) - 60, static_cast<int>(i.y));
    EXPECT_GT(orange.r, orange.b + 80) << int(orange.r) << "," << int(orange.g) << "," << int(orange.b);

    // The car: where the workshop camera shows it, thousands of pixels are its parts; with the
    // car taken away the road shows there instead.
    Camera* cam = Camera::main();
    const Vector3 c = cam->WorldToScreenPoint(
        Bend::Apply(upgrades->transform().position() + Vector3(0, 0.6f, 0), cam->transform().position()));
    const std::vector<std::uint8_t> withCar = px;
    upgrades->gameObject().SetActive(false);
    for (int k = 0; k < 2; ++k) world.Step(1.0f / 30);
    const std::vector<std::uint8_t> withoutCar = display->ReadPixels();
    int changed = 0;
    for (int y = static_cast<int>(c.y) - 50; y < static_cast<int>(c.y) + 50; ++y)
        for (int x = static_cast<int>(c.x) - 70; x < static_cast<int>(c.x) + 70; ++x) {
            if (x < 0 || y < 0 || x >= kW || y >= kH) continue;
            const size_t k = (static_cast<size_t>(kH - 1 - y) * kW + x) * 4;
            int d = 0;
            for (int ch = 0; ch < 3; ++ch) d += std::abs(int(withCar[k + ch]) - int(withoutCar[k + ch]));
            changed += d > 60;
        }
    EXPECT_GT(changed, 4000) << "car at " << c.x << "," << c.y;
}

// The versus panel: each picture is its car as its snapshot camera sees it. With a car's parts
// taken away, its picture changes over a good share of its pixels, and the other one does not.
TEST_F(MergeScreenshotTest, TheVersusPanelPicturesShowEachCar) {
    PlayerPrefs::SetInt(SaveSystem::Version, 1);
    PlayerPrefs::SetInt("Tutorial.step", 8);
    PlayerPrefs::SetInt(Consent::key, 1);
    PlayerPrefs::SetString("UpgradeSystem.status", R"({"engine":3,"wheels":3,"body":3})");
    Scenes::Register(world);
    world.LoadSceneNow(world.SceneIndex(SceneNames::Merge));
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 30);
    auto* select = world.FindObjectOfType<RaceSelect>();
    ASSERT_NE(select, nullptr);
    select->Discover();
    for (int i = 0; i < 120 && !select->matching(); ++i) world.Step(1.0f / 30);
    ASSERT_TRUE(select->matching());
    for (int i = 0; i < 45; ++i) world.Step(1.0f / 30);  // the halves slide in
    ASSERT_TRUE(select->opponent);
    // Time stands still from here: the road under the cars and the panel's animations stop, so
    // only what the test takes away changes the pictures.
    world.time().timeScale = 0;
    for (int i = 0; i < 2; ++i) world.Step(1.0f / 30);
    const std::vector<std::uint8_t> both = display->ReadPixels();

    struct Side {
        const char* picture;
        GameObject* car;
    };
    // The parts hang below each car's frame; the camera beside the car stays.
    const Side sides[] = {{"Your Car", &select->car->transform().Find("Frame")->gameObject()},
                          {"Opponent Car", &select->opponent->transform().Find("Frame")->gameObject()}};
    auto changedIn = [&](const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, const char* name) {
        const Platform::UI::Rect r = world.Find(name)->GetComponent<UI::RectTransform>()->WorldBounds();
        int changed = 0, total = 0;
        for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.yMax()) - 2; ++y)
            for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.xMax()) - 2; ++x) {
                const size_t k = (static_cast<size_t>(kH - 1 - y) * kW + x) * 4;
                int d = 0;
                for (int ch = 0; ch < 3; ++ch) d += std::abs(int(a[k + ch]) - int(b[k + ch]));
                changed += d > 60;
                ++total;
            }
        return total ? static_cast<float>(changed) / static_cast<float>(total) : 0.0f;
    };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(sides[i].picture);
        sides[i].car->SetActive(false);
        for (int k = 0; k < 2; ++k) world.Step(1.0f / 30);
        const std::vector<std::uint8_t> without = display->ReadPixels();
        sides[i].car->SetActive(true);
        EXPECT_GT(changedIn(both, without, sides[i].picture), 0.15f) << "the car fills its picture";
        EXPECT_LT(changedIn(both, without, sides[1 - i].picture), 0.02f) << "and is not in the other one";
    }
}

}  // namespace
