/*
 * Checks that Coefficients::Load reads a complete asset, and that it returns the defaults and logs
 * why when the asset is unusable. Write puts the text into a temporary folder and points
 * BR_ASSET_DIR at it, so it has to run before Load. Each LogCapture is created just before the
 * Load it observes, so its lines belong to that call.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "economy/Coefficients.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

using namespace Racer;

namespace fs = std::filesystem;

namespace {

// The failure cases edit this text by searching for exact fragments such as "6," and "3 }". If a
// fragment is no longer found, replace throws std::out_of_range, so change the two together.
const char* kValid = R"({
  "Income": { "costSurplus": 1.5, "playerIncome": 1.25 },
  "Buy Parts": { "earlyPhasePayoffTime": 6, "midPhasePayoffTime": 24, "midPayoffIncrease": 1.02, "groupFactor": 1.2 },
  "Car Speed": { "velocityFactor": 1.3, "maxTapBoost": 3 }
})";

class CoefficientsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetConsole(false);
        // The process id keeps test runs going on at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("br_coefficients_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        // Without this the test of the shipped asset could look in a folder that has just been
        // deleted.
        unsetenv("BR_ASSET_DIR");
    }
    // Writes the asset into a folder of its own and points the asset lookup there.
    void Write(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Load opens it.
        std::ofstream(dir / "Coefficients.json") << text;
        setenv("BR_ASSET_DIR", dir.string().c_str(), 1);
    }
    fs::path dir;
};

TEST_F(CoefficientsTest, TheShippedAssetHoldsTheDefaults) {
    Platform::LogCapture log;
    EXPECT_EQ(Coefficients::Load(), Coefficients{});
    // A failed load would return the defaults too; only the empty log shows that the asset was
    // really read.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(CoefficientsTest, AValidAssetIsReadWhole) {
    Platform::World world;
    Write(kValid);
    Platform::LogCapture log;
    const Coefficients c = Coefficients::Load();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FLOAT_EQ(c.costSurplus, 1.5f);
    EXPECT_FLOAT_EQ(c.playerIncome, 1.25f);
    EXPECT_FLOAT_EQ(c.earlyPhasePayoffTime, 6);
    EXPECT_FLOAT_EQ(c.midPhasePayoffTime, 24);
    EXPECT_FLOAT_EQ(c.midPayoffIncrease, 1.02f);
    EXPECT_FLOAT_EQ(c.groupFactor, 1.2f);
    EXPECT_FLOAT_EQ(c.velocityFactor, 1.3f);
    EXPECT_FLOAT_EQ(c.maxTapBoost, 3);
}

TEST_F(CoefficientsTest, UnusableAssetsFallBackToTheDefaultsWithALogLine) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    std::string missingField = kValid;
    // 18 is the length of the fragment replaced, key and number together. The misspelt key must be
    // reported as a missing groupFactor.
    missingField.replace(missingField.find("\"groupFactor\": 1.2"), 18, "\"groupFactr\": 1.2");
    std::string text = kValid;
    text.replace(text.find("3 }"), 1, "\"3\"");
    std::string zero = kValid;
    zero.replace(zero.find("6,"), 1, "0");
    const Case cases[] = {
        {"malformed", "{ \"Income\": ", "malformed JSON"},
        {"number beyond a double", std::string(kValid).replace(std::string(kValid).find("1.5"), 3, "1e999"),
         "number overflow"},
        {"not an object", "[1, 2]", "not an object"},
        {"missing heading", R"({"Income": {"costSurplus": 1, "playerIncome": 1}})", "heading \"Buy Parts\""},
        {"misspelt field", missingField, "Buy Parts.groupFactor\" is missing"},
        {"text for a number", text, "Car Speed.maxTapBoost\" is not a number"},
        {"zero payoff time", zero, "earlyPhasePayoffTime\" is not a positive number"},
        {"extra heading", std::string(kValid).insert(1, "\"Extra\": {},"), "unknown headings"},
    };
    for (const Case& c : cases) {
        Platform::World world;
        Write(c.text);
        Platform::LogCapture log;
        // The result must equal a whole default object: good fields standing beside a bad one are
        // not kept.
        EXPECT_EQ(Coefficients::Load(), Coefficients{}) << c.what;
        // This is an ASSERT because the checks below index both lines.
        ASSERT_EQ(log.lines().size(), 2u) << c.what;
        EXPECT_EQ(log.lines()[0].level, Platform::Log::Level::Error) << c.what;
        // The file named, then the problem, then the fallback.
        EXPECT_NE(log.lines()[0].text.find("Asset Coefficients.json"), std::string::npos) << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find(c.reason), std::string::npos) << c.what << ": " << log.lines()[0].text;
        EXPECT_NE(log.lines()[1].text.find("built-in defaults"), std::string::npos) << log.lines()[1].text;
    }
    Platform::World world;
    // This folder is not created, so the lookup itself fails rather than the parsing.
    setenv("BR_ASSET_DIR", (dir / "absent").string().c_str(), 1);
    Platform::LogCapture log;
    EXPECT_EQ(Coefficients::Load(), Coefficients{});
    EXPECT_TRUE(log.Contains("Coefficients.json (" + (dir / "absent" / "Coefficients.json").string() + "): not found"));
}

}  // namespace
