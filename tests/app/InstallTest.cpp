#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/Child.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a shell command; its exit code, -1 when it did not exit by itself before its deadline.
int Shell(const std::string& cmd) {
    const auto r = TestSupport::Run(cmd);
    EXPECT_FALSE(r.timedOut) << "killed at its deadline: " << cmd;
    return r.code;
}

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("br_install_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "elsewhere");
    }
    void TearDown() override { fs::remove_all(root); }

    // Runs the game from the folder "elsewhere", with no asset folder given; output to `out`.
    int Game(const fs::path& binary, const std::string& args) {
        return Shell("cd '" + (root / "elsewhere").string() + "' && env -u BR_ASSET_DIR '" + binary.string() + "' " +
                   args + " --data-dir '" + (root / "data").string() + "' >'" + out.string() + "' 2>&1");
    }

    fs::path root;
    fs::path out = fs::temp_directory_path() / ("br_install_out_" + std::to_string(::getpid()) + ".txt");
};

TEST_F(InstallTest, TheInstalledGameRunsFromAnywhereWithItsOwnAssets) {
    const fs::path prefix = root / "prefix";
    ASSERT_EQ(Shell(std::string("'") + BR_CMAKE_COMMAND + "' --install '" + BR_BUILD_DIR + "' --prefix '" +
                  prefix.string() + "' >'" + out.string() + "' 2>&1"),
              0)
        << Slurp(out);
    const fs::path binary = prefix / "bin" / "blueprint-racer";
    ASSERT_TRUE(fs::exists(binary));
    ASSERT_TRUE(fs::exists(prefix / "share" / "blueprint-racer" / "assets" / "Coefficients.json"));
    // Nothing of the source tree is compiled in: the assets are found beside the binary only.
    EXPECT_EQ(Slurp(binary).find(std::string(BR_SOURCE_DIR) + "/assets"), std::string::npos);

    for (const char* args : {"--headless --frames 5", "--headless --frames 5 --scene Track"}) {
        EXPECT_EQ(Game(binary, args), 0) << args << "\n" << Slurp(out);
        const std::string said = Slurp(out);
        EXPECT_EQ(said.find("Asset "), std::string::npos) << args << "\n" << said;
        EXPECT_EQ(said.find("No asset folder"), std::string::npos) << args << "\n" << said;
        EXPECT_EQ(said.find("falls back"), std::string::npos) << args << "\n" << said;
    }
    const fs::path png = root / "track.png";
    const int rc =
        Game(binary, "--offscreen --scene Track --frames 2 --size 72x128 --screenshot '" + png.string() + "'");
    if (rc != 1) {  // 1: no GL context can be made here
        EXPECT_EQ(rc, 0) << Slurp(out);
        EXPECT_TRUE(fs::exists(png));
        EXPECT_EQ(Slurp(out).find("Asset "), std::string::npos) << Slurp(out);
    }
}

TEST_F(InstallTest, ABinaryWithoutAssetsSaysSoAndStillRuns) {
    const fs::path lonely = root / "lonely" / "blueprint-racer";
    fs::create_directories(lonely.parent_path());
    fs::copy_file(BR_GAME_BINARY, lonely);
    fs::permissions(lonely, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(Game(lonely, "--headless --frames 3 --scene Track"), 0) << Slurp(out);
    const std::string said = Slurp(out);
    EXPECT_NE(said.find("No asset folder found next to the executable"), std::string::npos) << said;
    EXPECT_NE(said.find("falls back"), std::string::npos) << said;
    // Pointed at the assets, it finds them.
    EXPECT_EQ(
        Game(lonely, std::string("--headless --frames 3 --scene Track --asset-dir '") + BR_BUILD_DIR + "/assets'"), 0);
    EXPECT_EQ(Slurp(out).find("Asset "), std::string::npos) << Slurp(out);
}

}  // namespace
