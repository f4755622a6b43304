/*
 * Takes a small PlayerPrefs store through SaveTransfer's export, import and reset, and checks that
 * what comes back equals what went in. The fixture gives each test a fresh data folder and an
 * in-memory store filled with values that are easy to lose in a text format. Tests take a
 * Fingerprint of the store before an operation and compare it with one taken afterwards, so a
 * refused import must leave it unchanged and an accepted one must restore it entirely. Where an
 * operation replaces the store, the backup path it returns is imported again to prove that the
 * backup is usable.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Log.h"
#include "settings/SaveTransfer.h"

using namespace Racer;
using Platform::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

// Entries compared exactly: floats by their bits (NaN included).
std::string Fingerprint() {
    std::ostringstream s;
    for (const auto& [key, value] : PlayerPrefs::Entries()) {
        // The variant index is part of the line, so an int 1 and a string "1" under the same key
        // give different fingerprints.
        s << key << '|' << value.index() << '|';
        if (const float* f = std::get_if<float>(&value)) {
            // Comparing bits catches what == would miss: -0.0f prints as 2147483648 and 0.0f as 0,
            // though the two compare equal, while a NaN would not even equal itself.
            std::uint32_t b;
            std::memcpy(&b, f, 4);
            s << b;
        } else if (const int* i = std::get_if<int>(&value)) {
            s << *i;
        } else {
            s << std::get<std::string>(value);
        }
        s << '\n';
    }
    return s.str();
}

size_t FilesIn(const fs::path& dir) {
    std::error_code ec;
    size_t n = 0;
    // With the error_code overload a folder that does not exist yields an empty range, so the
    // count is 0 and a test may ask about a folder that was never created.
    for (const auto& e : fs::directory_iterator(dir, ec)) n += e.is_regular_file() ? 1 : 0;
    return n;
}

class SaveTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetConsole(false);
        previousData = Platform::Application::persistentDataPath();
        // The process id and the test's name keep the folders apart when several test processes
        // run at once.
        data = fs::temp_directory_path() / ("br_save_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an earlier run is cleared first; its files
        // would otherwise be counted or found as exports.
        fs::remove_all(data);
        fs::create_directories(data);
        Platform::Application::SetPersistentDataPath(data.string());
        PlayerPrefs::Use(std::make_unique<Platform::MemoryPrefsStore>());
        // The value fits a float exactly (21 bits of integer and 3 of fraction), so its decimal
        // text is exact too. A later test searches the export for "1234567.875".
        PlayerPrefs::SetFloat("Wallet.money", 1234567.875f);
        PlayerPrefs::SetFloat("Tiny", std::numeric_limits<float>::denorm_min());
        PlayerPrefs::SetFloat("NegZero", -0.0f);
        PlayerPrefs::SetFloat("Third", 1.0f / 3.0f);
        PlayerPrefs::SetFloat("Big", std::numeric_limits<float>::max());
        // JSON has no number for infinity or NaN, so these two entries only survive if the format
        // carries them some other way. The NaN also has a payload that must come back.
        PlayerPrefs::SetFloat("Inf", -std::numeric_limits<float>::infinity());
        PlayerPrefs::SetFloat("NaN", std::nanf("0x123"));
        PlayerPrefs::SetInt("Tutorial.step", 7);
        PlayerPrefs::SetInt("Min", std::numeric_limits<int>::min());
        PlayerPrefs::SetInt("0.9.44", 1);
        PlayerPrefs::SetString("MergeSystem.status", "{\"cells\":[1,2,3]}");
        // Quotes, line breaks, a backslash, a tab and a two-byte UTF-8 character, in the key as
        // well as the value, so both need escaping.
        PlayerPrefs::SetString("Odd \"key\"\n", "line\nbreak \xC3\xA9 \\ \t end");
        PlayerPrefs::SetString("Empty", "");
    }
    void TearDown() override {
        PlayerPrefs::Use(nullptr);
        Platform::Application::SetPersistentDataPath(previousData);
        fs::remove_all(data);
    }

    fs::path data;
    std::string previousData;
};

}  // namespace

TEST_F(SaveTransferTest, ExportThenImportRestoresEveryKeyExactly) {
    const std::string before = Fingerprint();
    const SaveTransfer::Result exported = SaveTransfer::Export();
    ASSERT_TRUE(exported.ok) << exported.message;
    EXPECT_EQ(fs::path(exported.path).parent_path(), data / "exports");
    // rfind with position 0 can only match at the start, so this is a "starts with" check.
    EXPECT_EQ(fs::path(exported.path).filename().string().rfind("save-", 0), 0u);
    EXPECT_EQ(SaveTransfer::LatestExport(), exported.path);

    // The game goes on and changes things.
    PlayerPrefs::SetFloat("Wallet.money", 1);
    // With the line above and the one below, this gives a changed, a removed and an added key. An
    // import that merged instead of replacing would leave "New" behind.
    PlayerPrefs::DeleteKey("NaN");
    PlayerPrefs::SetString("New", "x");
    const std::string changed = Fingerprint();

    const SaveTransfer::Result imported = SaveTransfer::ImportFrom(exported.path);
    ASSERT_TRUE(imported.ok) << imported.message;
    EXPECT_EQ(Fingerprint(), before);
    EXPECT_FALSE(PlayerPrefs::store().dirty()) << "flushed";

    // The store it replaced is kept, and imports back.
    ASSERT_EQ(fs::path(imported.path).parent_path(), data / "backups");
    ASSERT_TRUE(SaveTransfer::ImportFrom(imported.path).ok);
    EXPECT_EQ(Fingerprint(), changed);
}

TEST_F(SaveTransferTest, DamagedForeignOrOtherVersionFilesAreRefusedAndChangeNothing) {
    const std::string good = SaveTransfer::ExportText();
    // A debug build carries its own version name, so the version field is found by this build's name.
    const std::string ours = "\"" + Platform::Application::version() + "\",\n";
    // Edits the first match only. A pattern that is not found fails the test here, since the text
    // would otherwise go through unedited and prove nothing.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) t.replace(at, from.size(), to);
        return t;
    };
    // reason is a piece of the expected message, so a case refused for some other cause still
    // fails.
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"empty", "", "not JSON"},
        {"truncated", good.substr(0, good.size() / 2), "not JSON"},
        {"not an object", "[1,2]", "not a saved game"},
        {"foreign JSON", "{\"format\":\"something-else\",\"entries\":[]}", "not a saved game"},
        {"newer version", replaced(ours, "\"99.0.0\",\n"), "newer version"},
        {"older version", replaced(ours, "\"0.0.1\",\n"), "older version"},
        {"tampered int", replaced("\"value\": 7", "\"value\": 8"), "checksum"},
        {"tampered string", replaced("[1,2,3]", "[1,2,4]"), "checksum"},
        {"tampered checksum", replaced("\"checksum\": \"", "\"checksum\": \"0"), "checksum"},
        {"float text edited without its bits", replaced("1234567.875", "99.5"), "bit pattern"},
        {"unknown type", replaced("\"type\": \"int\"", "\"type\": \"long\""), "unknown type"},
        {"duplicate key", replaced("\"key\": \"Min\"", "\"key\": \"Tutorial.step\""), "twice"},
    };
    const std::string before = Fingerprint();
    for (const auto& c : cases) {
        const SaveTransfer::Result r = SaveTransfer::ImportText(c.text);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_NE(r.message.find(c.reason), std::string::npos) << c.what << ": " << r.message;
        EXPECT_EQ(Fingerprint(), before) << c.what;
    }
    EXPECT_EQ(FilesIn(data / "backups"), 0u) << "no backup for a refused file";
    EXPECT_FALSE(SaveTransfer::ImportFrom((data / "missing.json").string()).ok);
    // Accepting the unedited text shows that the refusals above come from the edits and not from
    // the export itself.
    EXPECT_TRUE(SaveTransfer::ImportText(good, false).ok) << "the untouched text is fine";
}

TEST_F(SaveTransferTest, RepeatedMembersAndIntegersBeyondAnIntAreRefused) {
    // The checksum covers the entries as read, so each of these once passed it: a repeated member
    // was read as its last copy, and an unsigned 2^64 - 1 as the int -1.
    PlayerPrefs::SetInt("Nitro.count", -1);
    const std::string good = SaveTransfer::ExportText();
    // The base text must import before its edited copies mean anything.
    ASSERT_TRUE(SaveTransfer::ImportText(good, false).ok);
    // For the pattern "{" the first match is the brace that opens the whole document, so the
    // inserted member lands at the top level, ahead of the genuine one.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) t.replace(at, from.size(), to);
        return t;
    };
    // The numbers sit just outside an int or wrap to -1: 4294967295 has the same 32 bits as -1,
    // 2147483648 is one above the largest int and -2147483649 one below the smallest. -1.0 equals
    // -1 in value but is not written as an integer.
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"entries twice", replaced("{", "{\"entries\": [],"), "appears twice"},
        {"format twice", replaced("{", "{\"format\": \"other\","), "appears twice"},
        {"checksum twice", replaced("{", "{\"checksum\": \"0\","), "appears twice"},
        {"a member twice inside an entry", replaced("\"type\": \"int\"", "\"type\": \"int\", \"type\": \"int\""),
         "appears twice"},
        {"2^64 - 1 for -1", replaced("\"value\": -1", "\"value\": 18446744073709551615"), "not an int"},
        {"2^32 - 1 for -1", replaced("\"value\": -1", "\"value\": 4294967295"), "not an int"},
        {"2^31", replaced("\"value\": -1", "\"value\": 2147483648"), "not an int"},
        {"below an int", replaced("\"value\": -1", "\"value\": -2147483649"), "not an int"},
        {"a fraction for an int", replaced("\"value\": -1", "\"value\": -1.0"), "not an int"},
    };
    const std::string before = Fingerprint();
    for (const auto& c : cases) {
        const SaveTransfer::Result r = SaveTransfer::ImportText(c.text);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_NE(r.message.find(c.reason), std::string::npos) << c.what << ": " << r.message;
        EXPECT_EQ(Fingerprint(), before) << c.what;
    }
}

TEST_F(SaveTransferTest, ResetKeepsABackupAndEmptiesTheStore) {
    const std::string before = Fingerprint();
    const SaveTransfer::Result r = SaveTransfer::ResetProgress();
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(PlayerPrefs::Entries().empty());
    ASSERT_TRUE(fs::exists(r.path));
    ASSERT_TRUE(SaveTransfer::ImportFrom(r.path).ok);
    EXPECT_EQ(Fingerprint(), before);
}

TEST_F(SaveTransferTest, AnExportThatCannotBeWrittenSaysSo) {
    // A regular file stands where the export needs a folder, so the path below it cannot be
    // created whatever the user's rights. The temporary stream closes at the end of the statement.
    std::ofstream(data / "file") << "x";
    const SaveTransfer::Result r = SaveTransfer::ExportTo((data / "file" / "save.json").string());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("Export failed"), std::string::npos);
}
