/*
 * Groundwork around opening a SQLite file: clearing what sits at its path, building its URI,
 * checking what the opened database holds and setting a broken one aside. ClearOddPaths works on
 * names before a connection exists, while Inspect reads through an open one. Whether a database or
 * a lone companion is set aside, the new name comes from FreeAsideName. The functions share no
 * state and report through return values and out-parameters.
 */
#include "platform/sqlite/SqliteFiles.h"

#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/files/PrivateFiles.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

namespace Platform::Sqlite {

bool IsCorruption(int rc) {
    // Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff gives 11, which is SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : "";
    // The connection reports "not an error" when its last call succeeded, which would hide the
    // failure rc stands for.
    if (text.empty() || text == "not an error") text = sqlite3_errstr(rc);
    return text;
}

std::string Text(sqlite3_stmt* st, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    // The byte count is asked for after the text, so it measures the UTF-8 form, and text with
    // embedded NULs is copied whole. The copy is needed because SQLite's pointer dies with the
    // next step or finalize.
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st, col))) : std::string();
}

int Inspect(sqlite3* db, FileCheck& check) {
    std::vector<std::string> problems;
    int rc = Query(db, "PRAGMA quick_check", [&](sqlite3_stmt* st) { problems.push_back(Text(st, 0)); });
    if (rc != SQLITE_OK) return rc;
    // A sound file yields exactly one row, "ok"; a damaged one yields a row per problem.
    if (problems.size() != 1 || problems[0] != "ok") {
        // A damaged file is not read further.
        check.damage = problems.empty() ? "no result" : problems[0];
        // SQLITE_OK here means the check ran, so callers must look at damage too. Version and
        // tables are not filled in, which keeps fresh() false for a default FileCheck.
        return SQLITE_OK;
    }
    rc = Query(db, "PRAGMA user_version", [&](sqlite3_stmt* st) { check.version = sqlite3_column_int(st, 0); });
    if (rc != SQLITE_OK) return rc;
    return Query(db, "SELECT count(*) FROM sqlite_schema",
                 [&](sqlite3_stmt* st) { check.tables = sqlite3_column_int(st, 0); });
}

std::string UtcStamp(const char* format) {
    const std::time_t t = static_cast<std::time_t>(Time::UtcNow());
    std::tm tm{};
    gmtime_r(&t, &tm);
    // The formatted text and its terminator must fit in these 64 bytes; strftime leaves the
    // contents unspecified otherwise.
    char buf[64];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

std::string Quote(const std::string& path) {
    return "\"" + path + "\"";
}

std::string FreeAsideName(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string base = path + ".corrupt-" + UtcStamp("%Y%m%dT%H%M%SZ");
    std::string target = base;
    // symlink_status looks at the link itself, so a dangling link also counts as taken and is not
    // overwritten by the rename.
    auto taken = [&](const std::string& p) { return fs::exists(fs::symlink_status(p, ec)); };
    for (int n = 2; taken(target) || taken(target + "-wal"); ++n) target = base + "-" + std::to_string(n);
    return target;
}

std::string MoveAside(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string target = FreeAsideName(path);
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // What is kept aside is the player's as much as the save was (an older one followed the umask).
    auto keepPrivate = [&](const std::string& p) {
        // Links are skipped because changing permissions through one would alter the file it
        // points to. A failed change is ignored; the move still counts.
        if (fs::is_regular_file(fs::symlink_status(p, ec)))
            fs::permissions(p, fs::perms::group_all | fs::perms::others_all, fs::perm_options::remove, ec);
    };
    keepPrivate(target);
    for (const char* suffix : kCompanions) {
        // A link to nothing is moved too: it is the link that is there.
        if (!fs::exists(fs::symlink_status(path + suffix, ec))) continue;
        fs::rename(path + suffix, target + suffix, ec);
        if (ec) {
            // The database has already been renamed by now, so an empty result does not mean that
            // nothing moved.
            error = "cannot move " + path + suffix + ": " + ec.message();
            return {};
        }
        keepPrivate(target + suffix);
    }
    return target;
}

std::string CompanionBase(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_symlink(path, ec)) return path;
    const fs::path real = fs::canonical(path, ec);
    // A link that cannot be resolved, such as one to nothing, falls back to the path as given.
    return ec ? path : real.string();
}

bool ClearOddPaths(const std::string& path, const char* what, std::string& movedAside) {
    const std::string kind = Files::OddKind(path);
    std::string error;
    if (!kind.empty()) {
        // The companions go along with the database here, so the loop further down is not needed
        // on this branch.
        movedAside = MoveAside(path, error);
        if (movedAside.empty()) {
            Log::Error(std::string(what) + " file " + Quote(path) + " is " + kind +
                       ", not a database, and could not be moved aside (" + error + ")");
            return false;
        }
        Log::Error(std::string(what) + " file " + Quote(path) + " is " + kind + ", not a database; moved it aside to " +
                   Quote(movedAside) + " and starting a new one");
        return true;
    }
    // For a link /a/s.db to /b/real.db the names checked are /b/real.db-wal and so on, not those
    // beside the link.
    const std::string base = CompanionBase(path);
    for (const char* suffix : kCompanions) {
        const std::string companion = base + suffix;
        const std::string odd = Files::OddKind(companion);
        if (odd.empty()) continue;
        namespace fs = std::filesystem;
        std::error_code ec;
        const std::string target = FreeAsideName(companion);
        fs::rename(companion, target, ec);
        if (ec) {
            Log::Error(std::string(what) + " file " + Quote(companion) + " is " + odd +
                       ", not a file of the database, and could not be moved aside (" + ec.message() + ")");
            return false;
        }
        Log::Error(std::string(what) + " file " + Quote(companion) + " is " + odd +
                   ", not a file of the database; moved it aside to " + Quote(target));
    }
    return true;
}

std::string FileUri(const std::string& path, const std::string& query) {
    static const char* hex = "0123456789ABCDEF";
    // "file:///abs" keeps an absolute path that starts with "//" from reading as a host.
    std::string uri = !path.empty() && path[0] == '/' ? "file://" : "file:";
    for (unsigned char c : path) {
        // Everything else is escaped, including '?', '#' and '%', which would otherwise end the
        // path or start an escape.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            // Two hex digits per byte: a space is 0x20, so 2 and 0 give "%20". The unsigned loop
            // variable keeps bytes above 0x7F from indexing hex negatively.
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?" + query;
}

}  // namespace Platform::Sqlite
