/*
 * Checks the asset files that ship with the game, the choice of the folder they are read from, and
 * the loading and caching of single records. The first test walks the current asset folder and
 * hands each file to StrictProblems for the record type its place implies. The other two build
 * small folders of their own under the system's temporary directory and remove them at the end.
 * Loading goes through the Assets object of the current World, so a World must exist first, and a
 * new one starts with an empty cache.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "economy/Coefficients.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "services/AdsSettings.h"
#include "services/ServiceSettings.h"
#include "world/EnvironmentRecord.h"
#include "world/SurfaceRecord.h"
#include "world/UserRecord.h"

using namespace Racer;

namespace fs = std::filesystem;

namespace {

// What an asset file must hold: parsed strictly (every field there, every value in range).
// Returns the problems, or empty.
template <class T>
std::string StrictProblems(const fs::path& file) {
    std::string error;
    const auto text = Platform::Assets::ReadText(file, error);
    if (!text) return error;
    const auto record = Platform::Assets::Parse<T>(*text, error);
    if (!record) return error;
    // Types that are not JSON records stop at the parse above, as they have no field list or
    // ranges to check.
    if constexpr (Platform::Json::Record<T>) {
        Platform::Json::Document doc;
        // The text is parsed again as a plain document, because a filled record can't tell a field
        // that was absent from one that held its default. The result needs no check, since the
        // same text has just been parsed.
        Platform::Json::Parse(*text, doc, error);
        if (auto missing = Platform::Json::MissingField<T>(doc)) return "missing field " + *missing;
        // Check runs on a copy because the parsed record is const. Its complaints go to the
        // captured log, and the first one becomes the answer; the fixed text stands in if it
        // counted a fault without logging.
        T checked = *record;
        Platform::LogCapture log;
        Platform::AssetCheck check(file.string());
        checked.Check(check);
        if (check.faults() > 0) return log.lines().empty() ? "out of range" : log.lines()[0].text;
    }
    return {};
}

// Every file under the asset folder, by the folder it is in, says what record it is; a file
// this table does not know fails the test, so a new kind of asset must be added here.
TEST(ShippedAssetsTest, EveryAssetFileParsesWithEveryFieldInRange) {
    Platform::Log::SetConsole(false);
    Platform::World world;
    const fs::path root = Platform::Assets::Current().folder();
    ASSERT_FALSE(root.empty());
    ASSERT_TRUE(fs::is_directory(root)) << root;
    // Keys are the first part of the path below the root: a file directly in it is known by its
    // own name, one in a folder by the folder's name.
    const std::map<std::string, std::function<std::string(const fs::path&)>> kinds = {
        {"Ads.json", StrictProblems<AdsSettings>},
        {"Coefficients.json", StrictProblems<Coefficients>},
        {"Services.json", StrictProblems<ServiceSettings>},
        {"environments", StrictProblems<EnvironmentRecord>},
        {"surfaces", StrictProblems<SurfaceRecord>},
        {"users.json", StrictProblems<UserRecord>},
    };
    std::map<std::string, int> seen;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), root);
        // "environments/x.json" gives "environments", and "Ads.json" gives itself. Files in deeper
        // folders still count under the top one.
        const std::string kind = relative.begin()->string();
        auto it = kinds.find(kind);
        if (it == kinds.end()) {
            ADD_FAILURE() << relative << " is an asset of no known kind";
            // The walk goes on after an unknown file, so one run reports all of them.
            continue;
        }
        EXPECT_EQ(it->second(entry.path()), "") << relative;
        ++seen[kind];
    }
    // The ones the game names: three places, their surfaces and the default.
    EXPECT_EQ(seen["Coefficients.json"], 1);
    EXPECT_EQ(seen["Ads.json"], 1);
    EXPECT_EQ(seen["Services.json"], 1);
    EXPECT_EQ(seen["environments"], 3);
    EXPECT_EQ(seen["surfaces"], 4);
    EXPECT_EQ(seen["users.json"], 1);
}

TEST(AssetFolderTest, TheCommandLineThenTheEnvironmentThenBesideTheBinary) {
    // The process id keeps runs at the same time from sharing, and deleting, each other's folder.
    const fs::path tmp = fs::temp_directory_path() / ("br_asset_folder_" + std::to_string(::getpid()));
    const fs::path installed = tmp / "prefix", build = tmp / "build";
    fs::create_directories(installed / "bin");
    fs::create_directories(installed / "share" / "blueprint-racer" / "assets");
    fs::create_directories(build / "assets");
    fs::create_directories(tmp / "bare");
    struct Case {
        std::string commandLine;
        const char* environment;
        fs::path executable;
        fs::path folder;
        const char* source;
    };
    // The rows go down the order of precedence. An empty environment value counts the same as one
    // that is not set. From bin/game the folder is found under the sibling share folder, and from
    // build/game right beside the binary. The bare row has neither, so the folder is empty while
    // the source still names the last place tried. The folders /given and /env are not created
    // here, and are expected back exactly as passed.
    const Case cases[] = {
        {"/given", "/env", installed / "bin" / "game", "/given", "--asset-dir"},
        {"", "/env", installed / "bin" / "game", "/env", "BR_ASSET_DIR"},
        {"", "", installed / "bin" / "game", installed / "share" / "blueprint-racer" / "assets",
         "next to the executable"},
        {"", nullptr, build / "game", build / "assets", "next to the executable"},
        {"", nullptr, tmp / "bare" / "game", "", "next to the executable"},
        {"", nullptr, "", "", "next to the executable"},
    };
    for (const auto& c : cases) {
        const auto choice = Platform::LocateAssetFolder(c.commandLine, c.environment, c.executable);
        EXPECT_EQ(choice.folder, c.folder) << c.executable;
        EXPECT_EQ(choice.source, c.source) << c.executable;
    }
    fs::remove_all(tmp);
}

TEST(AssetsTest, LoadsAreCachedPerWorldAndFailuresNameTheFile) {
    Platform::Log::SetConsole(false);
    const fs::path dir = fs::temp_directory_path() / ("br_assets_cache_" + std::to_string(::getpid()));
    fs::create_directories(dir / "surfaces");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next line loads it. Each call replaces the whole file.
    const auto write = [&](const char* text) { std::ofstream(dir / "surfaces" / "mud.json") << text; };
    write(R"({"tractionFactor": 0.5})");
    {
        Platform::World world;
        world.Get<Platform::Assets>().SetFolder(dir.string());
        EXPECT_FLOAT_EQ(Platform::Assets::Load<SurfaceRecord>("surfaces/mud.json")->tractionFactor, 0.5f);
        // The file changes behind the cache: this world must go on giving 0.5, and the next one
        // must see 0.25.
        write(R"({"tractionFactor": 0.25})");
        // Read once per world.
        EXPECT_FLOAT_EQ(Platform::Assets::Load<SurfaceRecord>("surfaces/mud.json")->tractionFactor, 0.5f);
    }
    {
        Platform::World world;  // a new world reads afresh, and has no command-line folder
        EXPECT_NE(Platform::Assets::Current().folder(), dir);
        world.Get<Platform::Assets>().SetFolder(dir.string());
        EXPECT_FLOAT_EQ(Platform::Assets::Load<SurfaceRecord>("surfaces/mud.json")->tractionFactor, 0.25f);
        // This world has already cached the good record, so the bad text is left for the world in
        // the next block to read.
        write(R"({"tractionFactor": "slippery"})");
        Platform::LogCapture log;
        // The file was not written, so the load gives no value, and the message must hold both the
        // asset's name and the full path that was tried.
        EXPECT_FALSE(Platform::Assets::Load<SurfaceRecord>("surfaces/ice.json").has_value());
        EXPECT_TRUE(
            log.Contains("Asset surfaces/ice.json (" + (dir / "surfaces" / "ice.json").string() + "): not found"));
    }
    {
        // Another world is needed to get past the cached 0.25. The load now reaches the text where
        // a number belongs, and the log has to name the file, the field and both types.
        Platform::World world;
        world.Get<Platform::Assets>().SetFolder(dir.string());
        Platform::LogCapture log;
        EXPECT_FALSE(Platform::Assets::Load<SurfaceRecord>("surfaces/mud.json").has_value());
        EXPECT_TRUE(log.Contains("surfaces/mud.json"));
        EXPECT_TRUE(log.Contains("tractionFactor: expected a number, got a string"));
    }
    fs::remove_all(dir);
}

}  // namespace
