/*
 * Installs the build into a temporary prefix with CMake and checks the result as a packager or a
 * player would meet it: the game finds its own assets when started from another folder, and the
 * desktop files are valid and carry the build's version. A third test runs the binary alone, with
 * no assets beside it. The fixture gives each test a fresh folder tree. Commands write their
 * output to one shared file that the next command overwrites, so it has to be read before anything
 * else is run.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/Child.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, so a search for expected text fails, while a
// check that some text is absent would pass.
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
    // The process id keeps test processes that run at once apart; tests within one process share
    // the name, so the tree is cleared before each test as well as after it.
    void SetUp() override {
        root = fs::temp_directory_path() / ("br_install_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "elsewhere");
    }
    void TearDown() override { fs::remove_all(root); }

    // Runs the game from the folder "elsewhere", with no asset folder given; output to `out`.
    int Game(const fs::path& binary, const std::string& args) {
        // Taking BR_ASSET_DIR out of the environment and starting in an empty folder means that
        // neither can lead the game to assets. The paths here are in single quotes to survive
        // spaces, but args is pasted as it is, so the caller quotes any path in it.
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
        // Exit code 0 proves little here, since the game also ends with 0 when it has no assets;
        // the messages tell the two cases apart.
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

// What a desktop needs: a launcher entry, an icon, AppStream metadata and a man page, each
// accepted by the checkers packagers use (offline: nothing is fetched).
TEST_F(InstallTest, TheInstallCarriesAValidDesktopEntryMetadataIconAndManPage) {
    const fs::path prefix = root / "prefix";
    ASSERT_EQ(Shell(std::string("'") + BR_CMAKE_COMMAND + "' --install '" + BR_BUILD_DIR + "' --prefix '" +
                  prefix.string() + "' >'" + out.string() + "' 2>&1"),
              0)
        << Slurp(out);
    const fs::path share = prefix / "share";
    const fs::path desktop = share / "applications" / "com.blueprintracer.game.desktop";
    const fs::path metainfo = share / "metainfo" / "com.blueprintracer.game.metainfo.xml";
    const fs::path icon = share / "icons" / "hicolor" / "scalable" / "apps" / "com.blueprintracer.game.svg";
    const fs::path man = share / "man" / "man6" / "blueprint-racer.6";
    for (const fs::path& p : {desktop, metainfo, icon, man}) EXPECT_TRUE(fs::is_regular_file(p)) << p;
    EXPECT_NE(Slurp(icon).find("<svg"), std::string::npos);
    // The fixed sizes: PNGs whose header gives the size their folder names.
    for (const unsigned size : {16u, 24u, 32u, 48u, 64u, 128u, 256u}) {
        const std::string n = std::to_string(size);
        const std::string png =
            Slurp(share / "icons" / "hicolor" / (n + "x" + n) / "apps" / "com.blueprintracer.game.png");
        // The width and height fill bytes 16 to 23, so a shorter file must stop the test before
        // they are read.
        ASSERT_GT(png.size(), 24u) << n;
        EXPECT_EQ(png.substr(1, 3), "PNG") << n;
        // Reads four bytes as a big-endian number: 00 00 01 00 gives 256. The casts matter where
        // char is signed, because the byte 0x80 of size 128 would otherwise widen to a negative
        // number and set the high bits.
        auto word = [&](size_t at) {
            return (unsigned(static_cast<unsigned char>(png[at])) << 24) |
                   (unsigned(static_cast<unsigned char>(png[at + 1])) << 16) |
                   (unsigned(static_cast<unsigned char>(png[at + 2])) << 8) | static_cast<unsigned char>(png[at + 3]);
        };
        EXPECT_EQ(word(16), size);
        EXPECT_EQ(word(20), size);
    }
    EXPECT_NE(Slurp(desktop).find("Exec=blueprint-racer\n"), std::string::npos);

    const struct {
        const char* what;
        std::string command;
    } checks[] = {
        {"desktop entry", "desktop-file-validate '" + desktop.string() + "'"},
        {"metadata", "appstreamcli validate --no-net --pedantic '" + metainfo.string() + "'"},
        {"installed tree", "appstreamcli validate-tree --no-net '" + prefix.string() + "'"},
    };
    // A checker that is not installed fails its row too, as the shell then returns a code other
    // than 0.
    for (const auto& c : checks)
        EXPECT_EQ(Shell(c.command + " >'" + out.string() + "' 2>&1"), 0) << c.what << "\n" << Slurp(out);

    // The version everywhere is the build's.
    EXPECT_EQ(Shell("'" + (prefix / "bin" / "blueprint-racer").string() + "' --version >'" + out.string() + "' 2>&1"),
              0);
    const std::string version = Slurp(out);
    ASSERT_EQ(version.rfind("blueprint-racer ", 0), 0u) << version;
    // The name and its space take 16 characters, and the search starts after them because the name
    // has a hyphen of its own. In "blueprint-racer 1.2.3-x" the next hyphen is at 21, so 5
    // characters are kept: 1.2.3.
    const std::string number = version.substr(16, version.find_first_of("-\n", 16) - 16);
    // The closing quote is part of the search, so 1.2 does not match an entry for 1.2.3.
    EXPECT_NE(Slurp(metainfo).find("<release version=\"" + number + "\""), std::string::npos) << number;
    EXPECT_NE(Slurp(man).find("\"blueprint-racer " + number + "\""), std::string::npos) << number;
}

TEST_F(InstallTest, ABinaryWithoutAssetsSaysSoAndStillRuns) {
    const fs::path lonely = root / "lonely" / "blueprint-racer";
    fs::create_directories(lonely.parent_path());
    fs::copy_file(BR_GAME_BINARY, lonely);
    fs::permissions(lonely, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(Game(lonely, "--headless --frames 3 --scene Track"), 0) << Slurp(out);
    const std::string said = Slurp(out);
    // The installed game must not print these texts; finding them here shows that the absence
    // checks in the first test look for messages the game really has.
    EXPECT_NE(said.find("No asset folder found next to the executable"), std::string::npos) << said;
    EXPECT_NE(said.find("falls back"), std::string::npos) << said;
    // Pointed at the assets, it finds them.
    EXPECT_EQ(
        Game(lonely, std::string("--headless --frames 3 --scene Track --asset-dir '") + BR_BUILD_DIR + "/assets'"), 0);
    EXPECT_EQ(Slurp(out).find("Asset "), std::string::npos) << Slurp(out);
}

}  // namespace
