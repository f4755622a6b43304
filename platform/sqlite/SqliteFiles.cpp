/*
 * Helpers for opening SQLite files and for setting a damaged one aside. Inspect runs the health
 * check first and reads the version and the object count only when it passes. MoveAside picks an
 * unused timestamped name, renames the database and then its companion files with the same
 * suffixes, so that they still belong together.
 */
#include "platform/sqlite/SqliteFiles.h"

#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/runtime/Time.h"

namespace Platform::Sqlite {

bool IsCorruption(int rc) {
    // Extended result codes carry the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : "";
    // SQLite reports "not an error" when the connection holds no failure, which would hide the
    // failing rc.
    if (text.empty() || text == "not an error") text = sqlite3_errstr(rc);
    return text;
}

std::string Text(sqlite3_stmt* st, int col) {
    // The text is fetched before its byte count, because fetching may convert the value to UTF-8
    // and change its size. Using the count keeps embedded zero bytes.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st, col))) : std::string();
}

int Inspect(sqlite3* db, FileCheck& check) {
    std::vector<std::string> problems;
    int rc = Query(db, "PRAGMA quick_check", [&](sqlite3_stmt* st) { problems.push_back(Text(st, 0)); });
    if (rc != SQLITE_OK) return rc;
    if (problems.size() != 1 || problems[0] != "ok") {
        // A damaged file is not read further.
        check.damage = problems.empty() ? "no result" : problems[0];
        // The query itself worked, so callers must look at damage as well as the code; version and
        // tables stay -1, so fresh() is false.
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
    // A leftover log at the candidate name also rules it out, since SQLite would pair it with the
    // database moved there.
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = base + "-" + std::to_string(n);
    return target;
}

std::string MoveAside(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string target = FreeAsideName(path);
    // The database goes first: if this rename fails, its companions have not been touched.
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (!fs::exists(path + suffix, ec)) continue;
        fs::rename(path + suffix, target + suffix, ec);
        if (ec) {
            error = "cannot move " + path + suffix + ": " + ec.message();
            return {};
        }
    }
    return target;
}

}  // namespace Platform::Sqlite
