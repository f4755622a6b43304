#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "economy/Coefficients.h"
#include "platform/runtime/Log.h"

using namespace Racer;

namespace fs = std::filesystem;

namespace {

const char* kValid = R"({
  "Income": { "costSurplus": 1.5, "playerIncome": 1.25 },
  "Buy Parts": { "earlyPhasePayoffTime": 6, "midPhasePayoffTime": 24, "midPayoffIncrease": 1.02, "groupFactor": 1.2 },
  "Car Speed": { "velocityFactor": 1.3, "maxTapBoost": 3 }
})";

class CoefficientsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetConsole(false);
        dir = fs::temp_directory_path() / ("br_coefficients_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        unsetenv("BR_ASSET_DIR");
    }
    std::string Write(const std::string& text) {
        const fs::path p = dir / "Coefficients.json";
        std::ofstream(p) << text;
        return p.string();
    }
    fs::path dir;
};

TEST_F(CoefficientsTest, TheShippedAssetHoldsTheDefaults) {
    Platform::LogCapture log;
    EXPECT_EQ(Coefficients::Load(), Coefficients{});
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(CoefficientsTest, AValidAssetIsReadWhole) {
    Platform::LogCapture log;
    const Coefficients c = Coefficients::LoadFile(Write(kValid));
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

TEST_F(CoefficientsTest, TheEnvironmentOverridesTheAssetFolder) {
    Write(kValid);
    setenv("BR_ASSET_DIR", dir.string().c_str(), 1);
    EXPECT_EQ(AssetDirectory(), dir.string());
    EXPECT_FLOAT_EQ(Coefficients::Load().maxTapBoost, 3);
}

TEST_F(CoefficientsTest, UnusableAssetsFallBackToTheDefaultsWithALogLine) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    std::string missingField = kValid;
    missingField.replace(missingField.find("\"groupFactor\": 1.2"), 18, "\"groupFactr\": 1.2");
    std::string text = kValid;
    text.replace(text.find("3 }"), 1, "\"3\"");
    std::string zero = kValid;
    zero.replace(zero.find("6,"), 1, "0");
    const Case cases[] = {
        {"malformed", "{ \"Income\": ", "not valid JSON"},
        {"not an object", "[1, 2]", "not an object"},
        {"missing heading", R"({"Income": {"costSurplus": 1, "playerIncome": 1}})", "heading \"Buy Parts\""},
        {"misspelt field", missingField, "Buy Parts.groupFactor\" is missing"},
        {"text for a number", text, "Car Speed.maxTapBoost\" is not a number"},
        {"zero payoff time", zero, "earlyPhasePayoffTime\" is not a positive number"},
        {"extra heading", std::string(kValid).insert(1, "\"Extra\": {},"), "unknown headings"},
    };
    for (const Case& c : cases) {
        Platform::LogCapture log;
        EXPECT_EQ(Coefficients::LoadFile(Write(c.text)), Coefficients{}) << c.what;
        ASSERT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_EQ(log.lines()[0].level, Platform::Log::Level::Error) << c.what;
        EXPECT_NE(log.lines()[0].text.find(c.reason), std::string::npos) << c.what << ": " << log.lines()[0].text;
    }
    Platform::LogCapture log;
    EXPECT_EQ(Coefficients::LoadFile((dir / "absent.json").string()), Coefficients{});
    EXPECT_TRUE(log.Contains("cannot read"));
}

}  // namespace
