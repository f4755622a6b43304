#pragma once
// The preference store on disk: one SQLite database file. Every value is read at opening;
// changes are held in memory and Flush writes them in one transaction (write-ahead log,
// synchronous=FULL), so a flush that returned survives the process being killed, and a flush
// cut short leaves the previous one intact.
//
// A file that is not a readable preference database (not SQLite, corrupt, foreign schema), or a
// path there that is not a regular file (a folder, a device, a pipe, a link to nothing), is
// renamed to "<path>.corrupt-<UTC time>" for inspection, with an error in the log, and the store
// starts empty; a log, index or journal beside it that is not a regular file goes aside alone.
// A file that cannot be opened at all (locked by another process, no folder) is left untouched
// and the store runs in memory only, saying so in the log.
//
// A file that can be read but not written (read-only file or folder, full disk) is read (in
// SQLite's read-only or immutable mode when the normal opening fails), with one error in the
// log; changes then stay pending in memory and every flush after `retrySeconds` of UTC time
// tries again to open it for writing. A write that fails later (the disk filled up) keeps its
// changes pending the same way. Each run of failures is logged twice: one error when it starts,
// one line with the count of failed attempts when writing works again (or when the store closes
// with changes still unwritten).
//
// The first flush after opening, Checkpoint and closing merge the write-ahead log into the
// main file, so the database file alone holds the saved game after a normal exit. A log found
// damaged at opening (bad header, or a bad frame with a commit after it, which SQLite would skip
// without a word) is copied aside with its database to "<path>.corrupt-<UTC time>" and
// reported; what the log holds up to the damage is still recovered. A torn frame after the
// last commit (a kill mid-write) is no damage.
//
// A new file is made 0600 (SQLite gives its log and index the same mode).
#include <cstdint>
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

    // UTC seconds between two attempts while writing fails.
    static constexpr int retrySeconds = 30;

    // False when the write failed or was not tried yet (the changes stay pending), or the store
    // runs in memory only (the changes are dropped from the pending list).
    bool Flush() override;
    // Flush, trying to write now even while failing writes wait for their pace: for the last
    // chance to write (closing, a command that exits right after).
    bool FlushNow();
    void Checkpoint() override;

    const std::string& path() const { return path_; }
    // The database file is open for writing; false: in memory, for now or for good.
    bool persistent() const { return db_ != nullptr; }
    // Writing fails (or the file could only be read) and changes are kept to be written later.
    bool retrying() const { return failing_; }
    // Attempts to write that failed since writing last worked.
    int failedAttempts() const { return failedAttempts_; }
    // Where a broken file was moved at opening; empty when none was.
    const std::string& movedAsidePath() const { return movedAside_; }
    // Where a copy of a damaged log and its database was kept at opening; empty when none was.
    const std::string& logCopyPath() const { return logCopy_; }

private:
    enum class OpenResult { Ok, Broken, Unavailable, ReadOnly };
    // Opens for writing; `load` reads the values into the table (not when reopening to write).
    OpenResult Open(std::string& reason, bool load = true);
    // Opens read-only and reads the values: Ok, Broken or Unavailable.
    OpenResult OpenForReading(std::string& reason);
    OpenResult CheckAndLoad(std::string& reason, bool readOnly, bool load);
    OpenResult LoadRows(std::string& reason);
    void KeepDamagedLog();
    bool Prepare(std::string& reason);
    void Close();
    bool MoveAside(std::string& error);
    bool WriteChanges(std::string& reason);
    bool TryWrite(std::string& reason);
    bool Attempt(bool force);
    void StartRetrying(const std::string& reason);

    std::string path_;
    std::string movedAside_;
    std::string logCopy_;
    bool checkpointed_ = false;  // since opening
    bool memoryOnly_ = false;    // nothing was read from the file: never write to it
    bool failing_ = false;
    int failedAttempts_ = 0;
    std::int64_t lastAttempt_ = 0;  // UTC seconds
    int lastError_ = 0;             // SQLite's code for the last failed check at opening
    bool reopenedFresh_ = false;    // reopened to write, the file held no database
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
};

}  // namespace Platform
