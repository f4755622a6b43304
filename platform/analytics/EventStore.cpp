/*
 * Records analytics events in memory and writes them in batches to a SQLite file from a thread of
 * its own. Record adds to buffer_; Flush and FlushAndWait raise requested_; Writer takes the whole
 * buffer, stores it and raises completed_ to match. Rows that cannot be stored go to memory_,
 * which Read and CountByName combine with the database. mutex_ guards the buffer, the counters and
 * the error message, while dbMutex_ guards memory_ and the use of the database once the thread
 * runs. With no usable file db_ is null and the store works from memory_ alone.
 */
#include "platform/analytics/EventStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform/files/PrivateFiles.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/sqlite/SqliteFiles.h"

namespace Platform::Analytics {
namespace {

using Sqlite::ErrorText;
using Sqlite::FileCheck;
using Sqlite::Inspect;
using Sqlite::IsCorruption;
using Sqlite::Query;
using Sqlite::Quote;
using Sqlite::Text;

// There is no migration: a file with another version is moved aside and a new one is begun.
constexpr int kFormatVersion = 1;  // PRAGMA user_version of an analytics database
// The integer primary key grows with each insert, so id order is recording order; Read and the
// trimming in Write depend on it. Open checks these five column names, so a change here needs one
// there.
constexpr const char* kCreateSchema =
    "CREATE TABLE events("
    " id INTEGER PRIMARY KEY,"
    " time TEXT NOT NULL,"
    " client TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " parameters TEXT NOT NULL)";

}  // namespace

EventStore::EventStore() {
    writer_ = std::thread([this] { Writer(); });
}

// Each way out of this constructor starts the writer thread, since FlushAndWait would otherwise
// wait forever. The thread starts only when the opening is finished, so Open and Close need no
// lock here.
EventStore::EventStore(std::string path, std::int64_t capacity)
    : path_(std::move(path)), capacity_(std::max<std::int64_t>(1, capacity)) {
    // A folder, a pipe or a device where a file should be would make SQLite fail or hang.
    if (!Sqlite::ClearOddPaths(path_, "Analytics", movedAside_)) {
        Log::Error("Analytics file " + Quote(path_) + " cannot be opened; keeping analytics in memory only");
        writer_ = std::thread([this] { Writer(); });
        return;
    }
    Files::PreparePrivateFile(path_);
    std::string reason;
    OpenResult r = Open(reason);
    // Only a damaged or foreign file is moved aside. One that is merely unavailable, for example
    // locked, stays in place and this store runs in memory.
    if (r == OpenResult::Broken) {
        Close();
        std::string error;
        if (!MoveAside(error)) {
            Log::Error("Analytics file " + Quote(path_) + " is unreadable (" + reason +
                       ") and could not be moved aside (" + error + "); keeping analytics in memory only");
            writer_ = std::thread([this] { Writer(); });
            return;
        } else {
            Log::Error("Analytics file " + Quote(path_) + " is unreadable (" + reason + "); moved it aside to " +
                       Quote(movedAside_) + " and starting a new one");
            Files::PreparePrivateFile(path_);
            r = Open(reason);
            if (r == OpenResult::Broken) r = OpenResult::Unavailable;  // never move a file aside twice
        }
    }
    if (r != OpenResult::Ok) {
        // Leaves db_ null, which is how Writer knows to keep rows in memory.
        Close();
        Log::Error("Analytics file " + Quote(path_) + " cannot be opened (" + reason +
                   "); keeping analytics in memory only");
    }
    writer_ = std::thread([this] { Writer(); });
}

EventStore::~EventStore() {
    // The order matters: the last rows are written, the thread is told to stop and joined, and
    // only then is the database it uses closed.
    FlushAndWait();
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the writer cannot test its condition, miss the change and then
        // sleep through the wake-up.
        stop_ = true;
    }
    wake_.notify_all();
    writer_.join();
    Close();
}

// Checks the file before changing anything in it, so the journal mode is set and the table made
// only in a file that is new or known to be ours. The reason is filled in for each result other
// than Ok.
EventStore::OpenResult EventStore::Open(std::string& reason) {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails; the message is read from
        // it, and the caller's Close releases it.
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return OpenResult::Unavailable;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to 200 milliseconds for another connection's lock before reporting the file busy.
    sqlite3_busy_timeout(db_, 200);
    auto failed = [&](int code) {
        reason = ErrorText(db_, code);
        return IsCorruption(code) ? OpenResult::Broken : OpenResult::Unavailable;
    };
    FileCheck check;
    rc = Inspect(db_, check);
    if (rc != SQLITE_OK) return failed(rc);
    if (!check.damage.empty()) {
        reason = "integrity check failed: " + check.damage;
        return OpenResult::Broken;
    }
    const int version = check.version;
    const bool fresh = check.fresh();
    if (!fresh) {
        if (version != kFormatVersion) {
            reason = version == 0 ? "not an analytics database" : "unknown format version " + std::to_string(version);
            return OpenResult::Broken;
        }
        // Counts the expected names only: a missing table gives 0 and a missing column 4, both
        // refused, while an additional column is accepted.
        int columns = 0;
        rc = Query(db_, "SELECT name FROM pragma_table_info('events')", [&](sqlite3_stmt* st) {
            const std::string n = Text(st, 0);
            if (n == "id" || n == "time" || n == "client" || n == "name" || n == "parameters") ++columns;
        });
        if (rc != SQLITE_OK) return failed(rc);
        if (columns != 5) {
            reason = "unexpected schema";
            return OpenResult::Broken;
        }
    }
    // A lost last batch is acceptable for analytics; a torn file is not, and the log prevents it.
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (fresh) {
        // Table and version are committed together, so an interruption cannot leave a table with
        // version 0, which the next start would refuse as not an analytics database.
        const std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateSchema +
                                   "; PRAGMA user_version=" + std::to_string(kFormatVersion) + "; COMMIT";
        rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            // The error text is read before the rollback, which would replace it.
            const OpenResult r = failed(rc);
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return r;
        }
    }
    return OpenResult::Ok;
}

void EventStore::Close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool EventStore::MoveAside(std::string& error) {
    movedAside_ = Sqlite::MoveAside(path_, error);
    return !movedAside_.empty();
}

void EventStore::Record(const std::string& client, const std::string& name, const Parameters& parameters) {
    // Stamped now and not at writing, so the time is that of the event even if its batch is stored
    // much later.
    Row row{Sqlite::UtcStamp("%Y-%m-%dT%H:%M:%SZ"), client, name, ToJson(parameters)};
    bool full = false;
    {
        std::lock_guard lock(mutex_);
        buffer_.push_back(std::move(row));
        full = buffer_.size() >= batchLimit;
    }
    // A burst of events does not wait for the next periodic flush to be bounded.
    if (full) Flush();
    ReportWriterErrors();
}

void EventStore::ReportWriterErrors() {
    std::string message;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the lock but logged outside it, so a log listener that records an event
        // does not meet a held mutex.
        message.swap(writerError_);
    }
    if (!message.empty()) Log::Error(message);
}

void EventStore::Flush() {
    {
        std::lock_guard lock(mutex_);
        if (buffer_.empty()) return;
        ++requested_;
    }
    wake_.notify_one();
}

void EventStore::FlushAndWait() {
    std::unique_lock lock(mutex_);
    // Raised even with an empty buffer, because the writer may still be busy with rows it took
    // earlier. If it is working on request 4, this call becomes 5 and waits for a pass that starts
    // later, which covers what was recorded before the call.
    const std::uint64_t target = ++requested_;
    wake_.notify_one();
    written_.wait(lock, [&] { return completed_ >= target; });
    lock.unlock();
    ReportWriterErrors();
}

std::size_t EventStore::buffered() {
    std::lock_guard lock(mutex_);
    return buffer_.size();
}

// One pass can answer several requests: with requested_ at 7 and completed_ at 4 it takes the
// whole buffer and sets completed_ to 7. The lock is released during the database work, so
// recording does not wait for the disk. A stop is obeyed only when no request is open.
void EventStore::Writer() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || requested_ > completed_; });
        if (requested_ == completed_ && stop_) return;
        const std::uint64_t upTo = requested_;
        std::vector<Row> rows;
        rows.swap(buffer_);
        lock.unlock();
        if (!rows.empty()) {
            std::string reason;
            // Kept rows are tried again with the next batch that has rows in it; an empty request
            // does not retry them.
            if (!db_) {
                KeepInMemory(rows);
            } else if (!Write(rows, reason)) {
                // Said on the main thread: the log and its listeners belong to it.
                if (!reportedWriteError_) {
                    std::lock_guard errorLock(mutex_);
                    writerError_ = "Analytics could not be written to " + Quote(path_) + " (" + reason +
                                   "); keeping them in memory until it can be";
                }
                // One message per run of failures; the next successful write allows a new one.
                reportedWriteError_ = true;
                KeepInMemory(rows);
            } else {
                reportedWriteError_ = false;
            }
        }
        lock.lock();
        completed_ = upTo;
        written_.notify_all();
    }
}

void EventStore::KeepInMemory(std::vector<Row>& rows) {
    std::lock_guard lock(dbMutex_);
    // The oldest rows give way: with a capacity of 1000 and 1003 rows, the first three are
    // dropped.
    for (Row& r : rows) memory_.push_back(std::move(r));
    while (static_cast<std::int64_t>(memory_.size()) > capacity_) memory_.pop_front();
}

// All or nothing: memory_ is emptied only after the commit, and the new rows are left untouched
// for Writer to keep. A failed batch can thus be written again without storing a row twice.
bool EventStore::Write(const std::vector<Row>& rows, std::string& reason) {
    std::lock_guard lock(dbMutex_);
    // Rows kept back by an earlier failure go first, so the order of recording holds.
    std::vector<const Row*> all;
    // Pointers avoid copying the rows; they stay valid because memory_ does not change until the
    // commit is done.
    all.reserve(memory_.size() + rows.size());
    for (const Row& r : memory_) all.push_back(&r);
    for (const Row& r : rows) all.push_back(&r);
    auto fail = [&] {
        reason = sqlite3_errmsg(db_);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // No transaction was begun, so this returns without the rollback in fail.
        reason = sqlite3_errmsg(db_);
        return false;
    }
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db_, "INSERT INTO events(time, client, name, parameters) VALUES(?1, ?2, ?3, ?4)", -1,
                           &insert, nullptr) != SQLITE_OK)
        return fail();
    for (const Row* r : all) {
        // SQLITE_STATIC makes SQLite use the string's own bytes, which must therefore stay
        // unchanged until the step below has run.
        sqlite3_bind_text(insert, 1, r->time.data(), static_cast<int>(r->time.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, r->client.data(), static_cast<int>(r->client.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, r->name.data(), static_cast<int>(r->name.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 4, r->parameters.data(), static_cast<int>(r->parameters.size()), SQLITE_STATIC);
        const int rc = sqlite3_step(insert);
        sqlite3_reset(insert);
        if (rc != SQLITE_DONE) {
            sqlite3_finalize(insert);
            return fail();
        }
    }
    sqlite3_finalize(insert);
    sqlite3_stmt* trim = nullptr;
    // Keeps the newest rows by id: with a highest id of 1200 and a capacity of 1000, ids up to 200
    // go and 201 to 1200 stay. It belongs to the same transaction as the inserts.
    if (sqlite3_prepare_v2(db_, "DELETE FROM events WHERE id <= (SELECT max(id) FROM events) - ?1", -1, &trim,
                           nullptr) != SQLITE_OK)
        return fail();
    sqlite3_bind_int64(trim, 1, capacity_);
    const int rc = sqlite3_step(trim);
    sqlite3_finalize(trim);
    if (rc != SQLITE_DONE) return fail();
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    memory_.clear();
    return true;
}

std::vector<StoredEvent> EventStore::Read(std::int64_t limit) {
    // Must come before dbMutex_ is taken: the writer needs that mutex to finish, so waiting with
    // it held would lock both threads.
    FlushAndWait();
    std::vector<StoredEvent> out;
    std::lock_guard lock(dbMutex_);
    if (db_) {
        // The newest rows, then back into recording order.
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT id, time, client, name, parameters FROM events ORDER BY id DESC LIMIT ?1",
                               -1, &st, nullptr) == SQLITE_OK) {
            // A negative limit means no limit in SQLite, and here as well.
            sqlite3_bind_int64(st, 1, limit < 0 ? -1 : limit);
            while (sqlite3_step(st) == SQLITE_ROW)
                out.push_back({sqlite3_column_int64(st, 0), Text(st, 1), Text(st, 2), Text(st, 3), Text(st, 4)});
            sqlite3_finalize(st);
        }
        std::reverse(out.begin(), out.end());
    }
    // Rows still in memory have no id yet, so they get provisional ones after the last row read:
    // 58 and 59 after 57.
    std::int64_t id = out.empty() ? 0 : out.back().id;
    for (const Row& r : memory_) out.push_back({++id, r.time, r.client, r.name, r.parameters});
    // Rows from memory may push the total over the limit. With a limit of 10, ten stored rows and
    // three in memory, the three oldest are removed.
    if (limit >= 0 && static_cast<std::int64_t>(out.size()) > limit) out.erase(out.begin(), out.end() - limit);
    return out;
}

// Adds the counts of stored and kept rows by name. The map yields names in order and the sort is
// stable, so names with equal counts stay alphabetical, the most frequent first.
std::vector<std::pair<std::string, std::int64_t>> EventStore::CountByName() {
    FlushAndWait();
    std::map<std::string, std::int64_t> counts;
    {
        std::lock_guard lock(dbMutex_);
        if (db_)
            Query(db_, "SELECT name, count(*) FROM events GROUP BY name",
                  [&](sqlite3_stmt* st) { counts[Text(st, 0)] += sqlite3_column_int64(st, 1); });
        for (const Row& r : memory_) ++counts[r.name];
    }
    std::vector<std::pair<std::string, std::int64_t>> out(counts.begin(), counts.end());
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return out;
}

// Flushes too, through CountByName, so events still in the buffer are counted.
std::int64_t EventStore::count() {
    std::int64_t n = 0;
    for (const auto& [name, c] : CountByName()) n += c;
    return n;
}

}  // namespace Platform::Analytics
