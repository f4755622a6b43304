/*
 * Runs the asset loader over real files and over files it writes itself, and checks which are
 * accepted. One test walks the shipped asset folder and holds each file to a stricter standard
 * than the loader does; another checks how the asset folder is chosen; the last two write small
 * JSON files under the temp directory and load them back. Loads go through the current world's
 * asset state, so a test makes a World first, points it at a folder, and makes another World when
 * a file must be read again.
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
    // Only types that describe their fields can be checked further; for any other type a
    // successful parse is the whole test.
    if constexpr (Platform::Json::Record<T>) {
        Platform::Json::Document doc;
        // The typed record can't show whether a field was absent or just held its default, so the
        // text is parsed again into a plain document to look for gaps. The result is not tested
        // because the same text has parsed already.
        Platform::Json::Parse(*text, doc, error);
        if (auto missing = Platform::Json::MissingField<T>(doc)) return "missing field " + *missing;
        // Check may replace values in the record it is called on, so it gets a copy of the const
        // one.
        T checked = *record;
        // Must exist before Check runs, since the first line logged there becomes the problem text
        // returned below.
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
    // Assets::Current() answers for the current world, so one has to be alive before the folder is
    // asked for.
    Platform::World world;
    const fs::path root = Platform::Assets::Current().folder();
    // Fatal checks, because the directory walk below would throw on a folder that isn't there.
    ASSERT_FALSE(root.empty());
    ASSERT_TRUE(fs::is_directory(root)) << root;
    // Keyed by the first part of the path relative to the root: a file at the top is its own key,
    // while everything under "surfaces" shares one. Each value is the strict check for that record
    // type.
    const std::map<std::string, std::function<std::string(const fs::path&)>> kinds = {
        {"Ads.json", StrictProblems<AdsSettings>},          {"Coefficients.json", StrictProblems<Coefficients>},
        {"Services.json", StrictProblems<ServiceSettings>}, {"environments", StrictProblems<EnvironmentRecord>},
        {"surfaces", StrictProblems<SurfaceRecord>},        {"users.json", StrictProblems<UserRecord>},
    };
    std::map<std::string, int> seen;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), root);
        const std::string kind = relative.begin()->string();
        auto it = kinds.find(kind);
        if (it == kinds.end()) {
            // Recorded without stopping, so one run reports every unknown file.
            ADD_FAILURE() << relative << " is an asset of no known kind";
            continue;
        }
        // An empty string means no problems, so on failure gtest prints the problem text itself.
        EXPECT_EQ(it->second(entry.path()), "") << relative;
        // Counted even if the check failed, so the totals below speak only of files present, not
        // of their contents.
        ++seen[kind];
    }
    // The ones the game names: three places, their surfaces and the default.
    EXPECT_EQ(seen["Coefficients.json"], 1);
    // operator[] gives 0 for a kind never met, so a missing file shows up as a wrong count.
    EXPECT_EQ(seen["Ads.json"], 1);
    EXPECT_EQ(seen["Services.json"], 1);
    EXPECT_EQ(seen["environments"], 3);
    EXPECT_EQ(seen["surfaces"], 4);
    EXPECT_EQ(seen["users.json"], 1);
}

TEST(AssetFolderTest, TheCommandLineThenTheEnvironmentThenBesideTheBinary) {
    // The process id keeps test runs going at the same time out of each other's folders.
    const fs::path tmp = fs::temp_directory_path() / ("br_asset_folder_" + std::to_string(::getpid()));
    const fs::path installed = tmp / "prefix", build = tmp / "build";
    // Two layouts are set up: an installed prefix with bin beside share, and a build folder with
    // assets next to the binary. "bare" has neither. No executable is created, as only its path is
    // passed in.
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
    // Each row takes away the source that won the row before. With both "/given" and "/env" the
    // command line wins; with "" for it the environment does; with both empty the search starts at
    // the executable. An empty environment value counts as unset, just like nullptr. When nothing
    // is found the folder is empty, but the source still names the last place tried.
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
    // The stream is a temporary, so the file is closed and complete when the statement ends, and a
    // load on the next line sees the new text. Each call replaces the old contents.
    const auto write = [&](const char* text) { std::ofstream(dir / "surfaces" / "mud.json") << text; };
    write(R"({"tractionFactor": 0.5})");
    {
        Platform::World world;
        world.Get<Platform::Assets>().SetFolder(dir.string());
        EXPECT_FLOAT_EQ(Platform::Assets::Load<SurfaceRecord>("surfaces/mud.json")->tractionFactor, 0.5f);
        // Changes the file behind the cache: a second read would give 0.25, so getting 0.5 again
        // shows the first record was reused.
        write(R"({"tractionFactor": 0.25})");
        // Read once per world.
        EXPECT_FLOAT_EQ(Platform::Assets::Load<SurfaceRecord>("surfaces/mud.json")->tractionFactor, 0.5f);
    }
    {
        Platform::World world;  // a new world reads afresh, and has no command-line folder
        EXPECT_NE(Platform::Assets::Current().folder(), dir);
        world.Get<Platform::Assets>().SetFolder(dir.string());
        EXPECT_FLOAT_EQ(Platform::Assets::Load<SurfaceRecord>("surfaces/mud.json")->tractionFactor, 0.25f);
        // Prepares the broken file for the next world; this one has mud.json cached already.
        write(R"({"tractionFactor": "slippery"})");
        Platform::LogCapture log;
        // ice.json is never written, so this is the missing-file case, and its log line must give
        // both the asset name and the full path.
        EXPECT_FALSE(Platform::Assets::Load<SurfaceRecord>("surfaces/ice.json").has_value());
        EXPECT_TRUE(
            log.Contains("Asset surfaces/ice.json (" + (dir / "surfaces" / "ice.json").string() + "): not found"));
    }
    {
        // A third world is needed, or the cached 0.25 would hide the bad text.
        Platform::World world;
        world.Get<Platform::Assets>().SetFolder(dir.string());
        Platform::LogCapture log;
        EXPECT_FALSE(Platform::Assets::Load<SurfaceRecord>("surfaces/mud.json").has_value());
        EXPECT_TRUE(log.Contains("surfaces/mud.json"));
        // A value of the wrong type fails the whole load, unlike a number out of range, which only
        // costs its own field.
        EXPECT_TRUE(log.Contains("tractionFactor: expected a number, got a string"));
    }
    fs::remove_all(dir);
}

// Hostile asset data: names that would lead a load out of the asset folder, and values that
// leave a race without a finish or overflow every price. Each is refused on its own: a name is
// not read, a value takes its field's default with a log line naming it, the rest is kept.
TEST(AssetsTest, HostileNamesAndValuesAreRefusedFieldByField) {
    Platform::Log::SetConsole(false);
    const fs::path root = fs::temp_directory_path() / ("br_assets_hostile_" + std::to_string(::getpid()));
    // The surfaces folder has to exist for the test to mean anything:
    // "surfaces/../../outside.json" then really leads from assets/surfaces up to the file written
    // below.
    fs::create_directories(root / "assets" / "surfaces");
    // A readable surface outside the asset folder: what a crafted name would reach.
    std::ofstream(root / "outside.json") << R"({"tractionFactor": 3})";
    Platform::World world;
    world.Get<Platform::Assets>().SetFolder((root / "assets").string());

    struct NameCase {
        std::string path;
        bool inside;
    };
    // IsInside judges the name alone: the three accepted ones have no file here, and a space is
    // allowed. Refused are parent steps, absolute paths, empty parts, a leading dot, backslashes,
    // a missing file name and an overlong name (70 letters plus ".json" makes 75 characters).
    const NameCase names[] = {
        {"surfaces/asphalt.json", true},
        {"Coefficients.json", true},
        {"environments/Dust Bowl.json", true},
        {"surfaces/../../outside.json", false},
        {"../outside.json", false},
        {"/etc/hostname", false},
        {"surfaces//a.json", false},
        {"surfaces/.hidden.json", false},
        {"surfaces/a\\b.json", false},
        {"", false},
        {"surfaces/", false},
        {std::string(70, 'a') + ".json", false},
    };
    for (const NameCase& c : names) {
        EXPECT_EQ(Platform::Assets::IsInside(c.path), c.inside) << c.path;
        // Accepted names stop here, as there is nothing on disk for them to load.
        if (c.inside) continue;
        // A fresh capture for each name, so a line logged for an earlier one can't satisfy this
        // check.
        Platform::LogCapture log;
        EXPECT_FALSE(Platform::Assets::Load<SurfaceRecord>(c.path).has_value()) << c.path;
        EXPECT_TRUE(log.Contains("is not a path inside the asset folder")) << c.path;
    }
    // The name as a place gives it: refused in the record, so the place drives on its default surface.
    {
        EnvironmentRecord place;
        place.groundSurface = "../../outside";
        Platform::LogCapture log;
        Platform::AssetCheck check("environments/Trap.json");
        place.Check(check);
        // The bad name is cleared in the record itself, so later users of the record never see it.
        EXPECT_EQ(place.groundSurface, "");
        EXPECT_TRUE(log.Contains("groundSurface \"../../outside\" is not a plain name")) << log.lines().size();
    }

    // Holds the record's JSON, then the values and the number of faults expected after Check.
    struct ValueCase {
        const char* text;
        float traction, boost;
        int faults;
    };
    // A refused value falls back to the default, 1 for traction and 0 for boost, and counts as one
    // fault. Small positive traction such as 0.1 is refused as well as 0, and so is a boost of
    // -0.75, while -0.05 is kept.
    const ValueCase surfaces[] = {
        {R"({"tractionFactor": 0})", 1, 0, 1},
        {R"({"tractionFactor": 0.1})", 1, 0, 1},
        {R"({"tractionFactor": 2147483648})", 1, 0, 1},
        {R"({"boostFactor": -1})", 1, 0, 1},
        {R"({"boostFactor": -0.75})", 1, 0, 1},
        {R"({"boostFactor": 2147483648})", 1, 0, 1},
        {R"({"tractionFactor": 0.65, "boostFactor": -0.05})", 0.65f, -0.05f, 0},  // snow: slow, but it finishes
    };
    for (const ValueCase& c : surfaces) {
        std::string error;
        auto rec = Platform::Assets::Parse<SurfaceRecord>(c.text, error);
        // Parsing must succeed even for bad numbers; refusing them is the work of Check, below.
        ASSERT_TRUE(rec) << c.text << ": " << error;
        Platform::LogCapture log;
        Platform::AssetCheck check("surfaces/x.json");
        rec->Check(check);
        EXPECT_EQ(check.faults(), c.faults) << c.text;
        EXPECT_FLOAT_EQ(rec->tractionFactor, c.traction) << c.text;
        EXPECT_FLOAT_EQ(rec->boostFactor, c.boost) << c.text;
    }

    // Every coefficient at 2^31 (a positive finite number, so the strict reader takes it): each
    // one is refused by itself, and the others keep their values.
    const char* fields[] = {"costSurplus",       "playerIncome", "earlyPhasePayoffTime", "midPhasePayoffTime",
                            "midPayoffIncrease", "groupFactor",  "velocityFactor",       "maxTapBoost"};
    for (const char* field : fields) {
        // Built anew on each pass with good values in every field, so only the field under test is
        // bad.
        std::string text = R"({"Income": {"costSurplus": 1.5, "playerIncome": 1.25},
            "Buy Parts": {"earlyPhasePayoffTime": 6, "midPhasePayoffTime": 24, "midPayoffIncrease": 1.02,
                          "groupFactor": 1.2},
            "Car Speed": {"velocityFactor": 1.3, "maxTapBoost": 3}})";
        // With its quotes and colon the key matches only the field itself. The old value runs from
        // there to the next comma or brace: "1.5" for costSurplus, "3" for maxTapBoost.
        const std::string key = std::string("\"") + field + "\": ";
        const auto at = text.find(key) + key.size();
        text.replace(at, text.find_first_of(",}", at) - at, "2147483648");
        std::ofstream(root / "assets" / "Coefficients.json") << text;
        // Loads are cached per world, so without a new one each pass would get the first pass's
        // record.
        Platform::World fresh;
        fresh.Get<Platform::Assets>().SetFolder((root / "assets").string());
        Platform::LogCapture log;
        const auto c = Platform::Assets::Load<Coefficients>("Coefficients.json");
        ASSERT_TRUE(c) << field;
        // 2147483648 appears in the log rounded to six digits.
        EXPECT_TRUE(log.Contains(std::string(field) + " 2.14748e+09 is outside")) << field;
        const Coefficients d;
        // Comparing pointers is enough, since field was copied out of this same array. The refused
        // field must equal a default-built record's, and the others the value in the text.
        EXPECT_FLOAT_EQ(c->costSurplus, field == fields[0] ? d.costSurplus : 1.5f) << field;
        EXPECT_FLOAT_EQ(c->maxTapBoost, field == fields[7] ? d.maxTapBoost : 3.0f) << field;
        // Holds whether the field kept its value from the text or fell back to its default, but
        // not if 2^31 got through.
        EXPECT_LT(c->playerIncome, 4.0f) << field;
        EXPECT_LT(c->velocityFactor, 4.0f) << field;
    }
    fs::remove_all(root);
}

}  // namespace
