#include "platform/prefs/SqlitePrefsStore.h"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "platform/files/PrivateFiles.h"
#include "platform/prefs/WalCheck.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/sqlite/SqliteFiles.h"

namespace Platform {
namespace {

using Sqlite::ErrorText;
using Sqlite::FileCheck;
using Sqlite::Inspect;
using Sqlite::IsCorruption;
using Sqlite::Query;
using Sqlite::Quote;
using Sqlite::Text;

constexpr int kFormatVersion = 1;  // PRAGMA user_version of a preference database
constexpr const char* kCreateSchema =
    "CREATE TABLE prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL CHECK(type BETWEEN 0 AND 2),"  // 0 int, 1 float, 2 string
    " value"                                               // untyped: keeps each value's own class
    ") WITHOUT ROWID";
// These numbers are stored in the type column and bounded by the CHECK above, so renumbering them
// would make existing rows load as another type or be skipped.
enum ValueType { kInt = 0, kFloat = 1, kString = 2 };

// What keeps the folder of `path` from being written, in the player's words; empty when
// nothing about it says (SQLite's own reason stands alone then).
std::string UnwritableFolder(const std::string& path) {
    const std::string dir = std::filesystem::path(path).has_parent_path()
                                ? std::filesystem::path(path).parent_path().string()
                                : std::string(".");
    struct statvfs fs {};
    if (::statvfs(dir.c_str(), &fs) == 0) {
        if (fs.f_flag & ST_RDONLY) return "the file system is read-only";
        if (fs.f_bavail == 0) return "the disk is full";
    }
    if (::access(dir.c_str(), W_OK) != 0) return "the folder may not be written";
    return {};
}

std::string FailedAttempts(int n) {
    return std::to_string(n) + (n == 1 ? " failed attempt" : " failed attempts");
}

}  // namespace

SqlitePrefsStore::SqlitePrefsStore(std::string path) : path_(std::move(path)) {
    // Nothing odd may reach SQLite or the log check: a folder, a pipe or a device there.
    if (!Sqlite::ClearOddPaths(path_, "Preferences", movedAside_)) {
        memoryOnly_ = true;
        Log::Error("Preferences file " + Quote(path_) + " cannot be opened; keeping preferences in memory only");
        return;
    }
    KeepDamagedLog();
    Files::PreparePrivateFile(path_);
    std::string reason;
    OpenResult r = Open(reason);
    if (r == OpenResult::Unavailable) {
        // A file we can read but not write (read-only folder, full disk) is still the saved game.
        Close();
        std::string why;
        const OpenResult read = OpenForReading(why);
        if (read == OpenResult::Ok) {
            StartRetrying(reason);
            return;
        }
        if (read == OpenResult::Broken) {
            r = read;
            reason = why;
        }
    }
    if (r == OpenResult::ReadOnly) {
        Close();
        StartRetrying(reason);
        return;
    }
    if (r == OpenResult::Broken) {
        Close();
        std::string error;
        if (!MoveAside(error)) {
            memoryOnly_ = true;
            Log::Error("Preferences file " + Quote(path_) + " is unreadable (" + reason +
                       ") and could not be moved aside (" + error + "); keeping preferences in memory only");
            return;
        }
        Log::Error("Preferences file " + Quote(path_) + " is unreadable (" + reason + "); moved it aside to " +
                   Quote(movedAside_) + " and starting with empty preferences");
        Files::PreparePrivateFile(path_);
        r = Open(reason);
        if (r == OpenResult::Broken) r = OpenResult::Unavailable;  // never move a file aside twice
    }
    if (r != OpenResult::Ok) {
        Close();
        memoryOnly_ = true;
        table_ = PrefsTable();
        Log::Error("Preferences file " + Quote(path_) + " cannot be opened (" + reason +
                   "); keeping preferences in memory only");
    }
}

SqlitePrefsStore::~SqlitePrefsStore() {
    if (dirty() && !memoryOnly_ && !Attempt(true))
        Log::Error("Preferences could not be written to " + Quote(path_) + " before closing (after " +
                   FailedAttempts(failedAttempts_) + "); the changes not written are lost");
    Close();
}

void SqlitePrefsStore::StartRetrying(const std::string& reason) {
    failing_ = true;
    lastAttempt_ = Time::UtcNow();
    const std::string folder = UnwritableFolder(path_);
    Log::Error("Preferences file " + Quote(path_) + " cannot be written (" + (folder.empty() ? "" : folder + ": ") +
               reason +
               "); its values are loaded and the game goes on, keeping changes in memory and trying to save them "
               "every " +
               std::to_string(retrySeconds) + " s");
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::Open(std::string& reason, bool load) {
    if (load) table_ = PrefsTable();
    const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return OpenResult::Unavailable;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 500);
    // Closing must not checkpoint a log into a file we have not verified yet.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A file we may not write opens read-only without complaint; every flush would then fail.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        const OpenResult r = load ? CheckAndLoad(reason, true, true) : OpenResult::Ok;
        if (r != OpenResult::Ok) return r;
        reason = "the file is read-only";
        return OpenResult::ReadOnly;
    }
    const OpenResult r = CheckAndLoad(reason, false, load);
    if (r == OpenResult::Ok) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return r;
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::OpenForReading(std::string& reason) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Read-only mode still needs the log's index beside the file; immutable mode needs nothing
    // but reads the main file alone, which is the whole save only when no log holds commits.
    const auto logSize = fs::file_size(Sqlite::CompanionBase(path_) + "-wal", ec);
    const bool logged = !ec && logSize > 0;
    OpenResult result = OpenResult::Unavailable;
    for (const char* query : {"mode=ro", "immutable=1"}) {
        if (logged && std::string(query) == "immutable=1") break;
        table_ = PrefsTable();
        lastError_ = SQLITE_OK;
        const int rc = sqlite3_open_v2(Sqlite::FileUri(path_, query).c_str(), &db_,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            sqlite3_busy_timeout(db_, 500);
            result = CheckAndLoad(reason, true, true);
        } else {
            reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        }
        Close();
        if (result == OpenResult::Ok || result == OpenResult::Broken) break;
        // Someone else holds the file: it is theirs to write, and immutable mode would read
        // it past their lock.
        const int primary = (rc == SQLITE_OK ? lastError_ : rc) & 0xff;
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) break;
    }
    if (result != OpenResult::Ok) table_ = PrefsTable();
    return result;
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::CheckAndLoad(std::string& reason, bool readOnly, bool load) {
    auto failed = [&](int rc) {
        lastError_ = rc;
        reason = ErrorText(db_, rc);
        return IsCorruption(rc) ? OpenResult::Broken : OpenResult::Unavailable;
    };

    FileCheck check;
    int rc = Inspect(db_, check);
    if (rc != SQLITE_OK) return failed(rc);
    if (!check.damage.empty()) {
        reason = "integrity check failed: " + check.damage;
        return OpenResult::Broken;
    }

    const int version = check.version;
    const bool fresh = check.fresh();
    reopenedFresh_ = fresh && !load;
    if (fresh && readOnly) return OpenResult::Ok;  // nothing saved, and nothing can be
    if (!fresh) {
        if (version != kFormatVersion) {
            reason = version == 0 ? "not a preference database" : "unknown format version " + std::to_string(version);
            return OpenResult::Broken;
        }
        // The columns we read and write, the key being the primary key.
        bool key = false, type = false, value = false;
        rc = Query(db_, "SELECT name, pk FROM pragma_table_info('prefs')", [&](sqlite3_stmt* st) {
            const std::string name = Text(st, 0);
            if (name == "key") key = sqlite3_column_int(st, 1) == 1;
            if (name == "type") type = true;
            if (name == "value") value = true;
        });
        if (rc != SQLITE_OK) return failed(rc);
        if (!key || !type || !value) {
            reason = "unexpected schema";
            return OpenResult::Broken;
        }
    }

    if (readOnly) return LoadRows(reason);
    // Write-ahead log: a commit appends to the log, so a kill mid-write never touches the last
    // committed state; FULL syncs the log at every commit so a returned flush survives power loss.
    std::string mode;
    rc = Query(db_, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* st) { mode = Text(st, 0); });
    if (rc != SQLITE_OK) return failed(rc);
    if (mode != "wal")
        Log::Warning("Preferences file " + Quote(path_) + " cannot use a write-ahead log; journal mode is " + mode);
    rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);

    if (fresh) {
        const std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateSchema +
                                   "; PRAGMA user_version=" + std::to_string(kFormatVersion) + "; COMMIT";
        rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            const OpenResult r = failed(rc);
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return r;
        }
    }

    if (load)
        if (const OpenResult r = LoadRows(reason); r != OpenResult::Ok) return r;
    if (!Prepare(reason)) return OpenResult::Unavailable;
    return OpenResult::Ok;
}

// Takes a row only when its type number and the storage class of its value agree. Other rows are
// counted and stay in the file, but the table does not know them. Loading records no changes, so
// the table is not dirty after opening.
SqlitePrefsStore::OpenResult SqlitePrefsStore::LoadRows(std::string& reason) {
    int skipped = 0;
    const int rc = Query(db_, "SELECT key, type, value FROM prefs", [&](sqlite3_stmt* st) {
        std::string k = Text(st, 0);
        const int t = sqlite3_column_int(st, 1);
        const int storage = sqlite3_column_type(st, 2);
        if (t == kInt && storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(st, 2);
            // With a 32-bit int, a stored 3000000000 fails this test and falls through to the
            // skipped count instead of being cut to a wrong number.
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                table_.Load(std::move(k), static_cast<int>(v));
                return;
            }
        } else if (t == kFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            // A float may come back in either numeric class; sqlite3_column_double converts an
            // integer too.
            table_.Load(std::move(k), static_cast<float>(sqlite3_column_double(st, 2)));
            return;
        } else if (t == kFloat && storage == SQLITE_NULL) {  // SQLite keeps a NaN as NULL
            table_.Load(std::move(k), std::numeric_limits<float>::quiet_NaN());
            return;
        } else if (t == kString && storage == SQLITE_TEXT) {
            table_.Load(std::move(k), Text(st, 2));
            return;
        }
        ++skipped;
    });
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return IsCorruption(rc) ? OpenResult::Broken : OpenResult::Unavailable;
    }
    if (skipped > 0)
        Log::Warning("Preferences file " + Quote(path_) + ": ignored " + std::to_string(skipped) +
                     " entries of an unknown type");
    return OpenResult::Ok;
}

// The statements live as long as the connection, which the persistent flag tells SQLite. If the
// second one fails to compile, the first stays in upsert_ until Close finalizes it.
bool SqlitePrefsStore::Prepare(std::string& reason) {
    const char* upsert = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)";
    const char* erase = "DELETE FROM prefs WHERE key = ?1";
    if (sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, erase, -1, SQLITE_PREPARE_PERSISTENT, &erase_, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

// Works after a partial opening and when called again, since finalizing null does nothing and the
// pointers are reset. The statements go first because sqlite3_close_v2 keeps a connection alive
// while statements on it remain.
void SqlitePrefsStore::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqlitePrefsStore::MoveAside(std::string& error) {
    movedAside_ = Sqlite::MoveAside(path_, error);
    return !movedAside_.empty();
}

void SqlitePrefsStore::KeepDamagedLog() {
    namespace fs = std::filesystem;
    const WalCheck wal = CheckWal(path_ + "-wal");
    if (!wal.damaged) return;
    // Copies, not moves: SQLite still recovers the commits before the damage from the log.
    std::error_code ec;
    const std::string target = Sqlite::FreeAsideName(path_);
    if (fs::exists(path_, ec)) fs::copy_file(path_, target, ec);
    if (!ec) fs::copy_file(path_ + "-wal", target + "-wal", ec);
    if (ec) {
        Log::Error("Preferences log " + Quote(path_ + "-wal") + " is damaged (" + wal.reason +
                   ") and could not be copied aside (" + ec.message() +
                   "); recovering what it holds before the damage");
        return;
    }
    // The copies hold the saved game: the player's alone, whatever the originals allowed.
    for (const char* suffix : {"", "-wal"})
        fs::permissions(target + suffix, fs::perms::owner_read | fs::perms::owner_write, ec);
    logCopy_ = target;
    Log::Error("Preferences log " + Quote(path_ + "-wal") + " is damaged (" + wal.reason + "); kept a copy at " +
               Quote(target + "-wal") + " with its database, and recovering what it holds before the damage");
}

void SqlitePrefsStore::Checkpoint() {
    if (!db_) return;
    // TRUNCATE leaves an empty log, so copying the database file alone copies the saved game.
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK)
        Log::Warning("Preferences file " + Quote(path_) + " could not merge its log (" + sqlite3_errmsg(db_) +
                     "); the saved game stays complete in the log beside it");
    // Set even when the merge failed, so Flush does not repeat the attempt after every write.
    checkpointed_ = true;
}

// Applies the table's differences in one transaction, first the clear and then each key's upsert
// or erase. The other order would wipe out values set after the clear. On failure the table's
// pending changes are not touched, so the caller can try again.
bool SqlitePrefsStore::WriteChanges(std::string& reason) {
    auto fail = [&] {
        reason = sqlite3_errmsg(db_);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    // Taking the write lock at once makes a busy database fail here, where there is no transaction
    // to roll back yet.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return false;
    }
    if (table_.cleared() && sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail();
    for (const auto& [key, change] : table_.changes()) {
        sqlite3_stmt* st = change ? upsert_ : erase_;
        // SQLITE_STATIC makes SQLite use the characters without copying them. They belong to the
        // table's change map, which stays unaltered until the bindings are cleared below.
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (change) {
            if (const int* i = std::get_if<int>(&*change)) {
                sqlite3_bind_int(st, 2, kInt);
                sqlite3_bind_int(st, 3, *i);
            } else if (const float* f = std::get_if<float>(&*change)) {
                sqlite3_bind_int(st, 2, kFloat);
                // The NULL is paired with type 1, from which LoadRows rebuilds a quiet NaN; the
                // original NaN's bits are not kept.
                if (std::isnan(*f))
                    sqlite3_bind_null(st, 3);
                else
                    sqlite3_bind_double(st, 3, static_cast<double>(*f));
            } else {
                const std::string& s = std::get<std::string>(*change);
                sqlite3_bind_int(st, 2, kString);
                sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        const int rc = sqlite3_step(st);
        // Both statements are reused, so they are reset and unbound before rc is examined; a
        // failed step then leaves neither an active statement nor pointers into the map.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (rc != SQLITE_DONE) return fail();
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    return true;
}

bool SqlitePrefsStore::TryWrite(std::string& reason) {
    if (!db_) {
        // Opened for reading only, or closed after a failure: the table in memory is the file's
        // content plus the pending changes, so the file is not read again.
        Files::PreparePrivateFile(path_);
        const OpenResult r = Open(reason, false);
        if (r == OpenResult::ReadOnly) reason = "the file is read-only";
        if (r != OpenResult::Ok) {
            Close();
            return false;
        }
        if (reopenedFresh_ && !table_.values().empty()) {
            // The file holds no database (it was empty, or replaced by an empty one meanwhile):
            // the changes alone would lose what was loaded at opening, so every value is written.
            const PrefsTable::Values all = table_.values();
            table_.Clear();
            for (const auto& [key, value] : all) table_.Set(key, value);
        }
    }
    return WriteChanges(reason);
}

bool SqlitePrefsStore::Attempt(bool force) {
    const std::int64_t now = Time::UtcNow();
    // A clock set back counts as time gone by.
    if (failing_ && !force && now >= lastAttempt_ && now - lastAttempt_ < retrySeconds) return false;
    lastAttempt_ = now;
    std::string reason;
    if (!TryWrite(reason)) {
        ++failedAttempts_;
        if (!failing_ && !force)
            Log::Error("Preferences could not be written to " + Quote(path_) + " (" + reason +
                       "); keeping them in memory and trying again every " + std::to_string(retrySeconds) + " s");
        failing_ = true;
        return false;
    }
    table_.MarkWritten();
    if (failing_)
        Log::Info("Preferences are written to " + Quote(path_) + " again (after " + FailedAttempts(failedAttempts_) +
                  ")");
    failing_ = false;
    failedAttempts_ = 0;
    if (!checkpointed_) Checkpoint();
    return true;
}

bool SqlitePrefsStore::Flush() {
    if (!dirty()) return true;
    if (memoryOnly_) {
        table_.MarkWritten();  // nowhere to write; do not keep retrying
        return false;
    }
    return Attempt(false);
}

bool SqlitePrefsStore::FlushNow() {
    if (!dirty()) return true;
    if (memoryOnly_) return Flush();
    return Attempt(true);
}

}  // namespace Platform
