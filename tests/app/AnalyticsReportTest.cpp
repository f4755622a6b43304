/*
 * Runs the game binary three times on one data folder: a report before any play, a headless run of
 * ten frames, then a report that must show what that run stored. The order matters, since the
 * first report has to find nothing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Gives standard output only; a failed popen yields an empty string and the exit code is not kept.
std::string RunGame(const std::string& args) {
    const std::string cmd = std::string(BR_GAME_BINARY) + " " + args + " 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
    }
    return out;
}

TEST(AnalyticsReportTest, AHeadlessRunLeavesRowsThatTheReportSummarises) {
    const auto data = std::filesystem::temp_directory_path() /
                      ("br_report_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // random_seed() is 0 unless the tests are shuffled, so the name repeats and old rows could
    // still lie there.
    std::filesystem::remove_all(data);
    EXPECT_NE(RunGame("--analytics-report --data-dir " + data.string()).find("No analytics stored"), std::string::npos);
    RunGame("--headless --frames 10 --data-dir " + data.string());
    const std::string report = RunGame("--analytics-report --data-dir " + data.string());
    EXPECT_NE(report.find("Events per name:"), std::string::npos) << report;
    EXPECT_NE(report.find("activate_app"), std::string::npos) << report;
    EXPECT_NE(report.find("attribution  start"), std::string::npos) << report;
    std::filesystem::remove_all(data);
}

}  // namespace
