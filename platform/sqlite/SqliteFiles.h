#pragma once
// What the game's SQLite files (the preference store, the analytics store) share: reading rows,
// telling corruption from other failures, and moving a broken file aside with its log and
// index so that it can be inspected and a fresh one can start.
#include <sqlite3.h>

#include <string>

namespace Platform::Sqlite {

// The file is not a database, or a damaged one (as opposed to locked, missing or unwritable).
bool IsCorruption(int rc);

// Runs each row through onRow; returns the final result code (SQLITE_OK when all rows came).
template <class F>
int Query(sqlite3* db, const char* sql, F&& onRow) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) onRow(st);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The connection's last error message, or the result code's own text when it has none.
std::string ErrorText(sqlite3* db, int rc);

// A text column, empty for NULL.
std::string Text(sqlite3_stmt* st, int col);

// What opening one of our files first looks at: SQLite's quick check, the format version we
// keep in user_version, and how many schema objects there are (none with version 0: a new file).
struct FileCheck {
    std::string damage;  // the quick check's first complaint; empty when it said "ok"
    int version = -1;
    int tables = -1;
    bool fresh() const { return version == 0 && tables == 0; }
};
// SQLITE_OK with `check` filled in (only `damage` when the quick check complains), or the code of
// the query that failed.
int Inspect(sqlite3* db, FileCheck& check);

// The current UTC time in a strftime format.
std::string UtcStamp(const char* format);
// The path in double quotes, for log lines.
std::string Quote(const std::string& path);

// "<path>.corrupt-<UTC time>", with "-2", "-3"... when that name (or its log) is taken.
std::string FreeAsideName(const std::string& path);
// Renames the file and its "-wal", "-shm" and "-journal" beside it to FreeAsideName(path);
// the target on success, else empty with the reason in error. A log left behind would be
// replayed into the fresh file.
std::string MoveAside(const std::string& path, std::string& error);

// The files SQLite opens beside a database: its log, its index and its rollback journal.
inline constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
// Where SQLite looks for the companions of `path`: beside the file a link there points to.
std::string CompanionBase(const std::string& path);

// Makes sure every path a store at `path` opens is a regular file or nothing, before SQLite
// opens any of them (it would fail on a folder, wait forever on a pipe, write through a
// device). A database path that is something else is moved aside with its companions
// (MoveAside; `movedAside` is set); a companion that is something else is moved aside alone
// to "<companion>.corrupt-<UTC time>", the database staying where it is. Each move is logged as
// an error naming `what` ("Preferences", "Analytics"). False when something odd could not be
// moved: the store must not open the file then.
bool ClearOddPaths(const std::string& path, const char* what, std::string& movedAside);

// A "file:" URI for sqlite3_open_v2 with SQLITE_OPEN_URI: the path percent-encoded, then
// `query` ("mode=ro", "immutable=1").
std::string FileUri(const std::string& path, const std::string& query);

}  // namespace Platform::Sqlite
