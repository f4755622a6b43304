#pragma once
// The preference store on disk: one SQLite database file. Every value is read at opening;
// changes are held in memory and Flush writes them in one transaction (write-ahead log,
// synchronous=FULL), so a flush that returned survives the process being killed, and a flush
// cut short leaves the previous one intact.
//
// A file that is not a readable preference database (not SQLite, corrupt, foreign schema) is
// renamed to "<path>.corrupt-<UTC time>" for inspection, with an error in the log, and the store
// starts empty. A file that cannot be opened for another reason (permissions, locked by another
// process) is left untouched and the store runs in memory only, saying so in the log. A file
// that opens read-only is read, and the store then runs in memory only with one error.
//
// The first flush after opening, Checkpoint and closing merge the write-ahead log into the
// main file, so the database file alone holds the saved game after a normal exit. A log found
// damaged at opening (bad header or frame checksum, which SQLite would skip without a word) is
// copied aside with its database to "<path>.corrupt-<UTC time>" and reported; what the log holds
// up to the damage is still recovered.
#include <string>

#include "platform/prefs/TablePrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

class SqlitePrefsStore final : public TablePrefsStore {
public:
    explicit SqlitePrefsStore(std::string path);
    // Writes what is still unwritten.
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    // False when the write failed (the changes stay pending for the next flush) or the store
    // runs in memory only (the changes are dropped from the pending list).
    bool Flush() override;
    void Checkpoint() override;

    const std::string& path() const { return path_; }
    // The database file is open; false: in memory only.
    bool persistent() const { return db_ != nullptr; }
    // Where a broken file was moved at opening; empty when none was.
    const std::string& movedAsidePath() const { return movedAside_; }
    // Where a copy of a damaged log and its database was kept at opening; empty when none was.
    const std::string& logCopyPath() const { return logCopy_; }

private:
    enum class OpenResult { Ok, Broken, Unavailable, ReadOnly };
    OpenResult Open(std::string& reason);
    OpenResult CheckAndLoad(std::string& reason, bool readOnly);
    OpenResult LoadRows(std::string& reason);
    void KeepDamagedLog();
    bool Prepare(std::string& reason);
    void Close();
    bool MoveAside(std::string& error);
    bool WriteChanges(std::string& reason);

    std::string path_;
    std::string movedAside_;
    std::string logCopy_;
    bool checkpointed_ = false;  // since opening
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
};

}  // namespace Platform
