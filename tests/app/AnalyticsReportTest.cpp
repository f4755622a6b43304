/*
 * Runs the game binary as separate processes and checks, from what they print, that analytics
 * stored by one run can be reported by a later one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/platform/prefs/TempDir.h"
#include "tests/support/Child.h"

namespace {

std::string RunGame(const std::string& args) {
    // Standard error is dropped, so the checks match standard output alone.
    const auto r = TestSupport::Run(std::string(BR_GAME_BINARY) + " " + args + " 2>/dev/null");
    EXPECT_FALSE(r.timedOut) << "killed at its deadline: " << args;
    return r.out;
}

TEST(AnalyticsReportTest, AHeadlessRunLeavesRowsThatTheReportSummarises) {
    const PrefsTesting::TempDir folder;
    const auto data = folder.path() / "data";  // not made yet: the game makes it
    // The order matters: this report must come before the headless run that fills the same folder.
    EXPECT_NE(RunGame("--analytics-report --data-dir " + data.string()).find("No analytics stored"), std::string::npos);
    RunGame("--headless --frames 10 --data-dir " + data.string());
    const std::string report = RunGame("--analytics-report --data-dir " + data.string());
    EXPECT_NE(report.find("Events per name:"), std::string::npos) << report;
    EXPECT_NE(report.find("activate_app"), std::string::npos) << report;
    EXPECT_NE(report.find("attribution  start"), std::string::npos) << report;
}

}  // namespace
