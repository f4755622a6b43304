#pragma once
// The local record of analytics: every event a local client receives becomes one row of the
// SQLite database "analytics.db" (UTC time, client, event name, parameters as a JSON object in
// order). Recording only appends to a buffer; a background writer stores the buffer in one
// transaction when asked (Flush), so no frame waits for the disk. The table is capped: past
// `capacity` rows the oldest are dropped.
//
// A file that is not a readable analytics database is moved aside to
// "<path>.corrupt-<UTC time>" and a fresh one is started; one that cannot be opened or written
// (permissions, locked by another process) leaves the store in memory, keeping the newest rows
// up to the cap, with an error in the log. The game never stops for it.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/Parameter.h"

struct sqlite3;

namespace Platform::Analytics {

struct StoredEvent {
    std::int64_t id = 0;
    std::string time;  // UTC, "YYYY-MM-DDTHH:MM:SSZ"
    std::string client;
    std::string name;
    std::string parameters;  // JSON object text
};

class EventStore {
public:
    static constexpr std::int64_t defaultCapacity = 100000;
    // Rows buffered before a write is asked for without waiting for Flush.
    static constexpr std::size_t batchLimit = 4096;

    // In memory only.
    EventStore();
    // The database at `path` (made when missing).
    explicit EventStore(std::string path, std::int64_t capacity = defaultCapacity);
    // Writes what is buffered.
    ~EventStore();
    EventStore(const EventStore&) = delete;
    EventStore& operator=(const EventStore&) = delete;

    // Appends an event to the buffer; the time is read now from the platform's UTC clock.
    void Record(const std::string& client, const std::string& name, const Parameters& parameters);
    // Asks the writer to store the buffer; returns at once.
    void Flush();
    // Stores the buffer and waits until it is written (quit, tests, reports).
    void FlushAndWait();

    // The newest `limit` events in order of recording (all when limit < 0), written or not.
    std::vector<StoredEvent> Read(std::int64_t limit = -1);
    // Events per name, most frequent first.
    std::vector<std::pair<std::string, std::int64_t>> CountByName();
    std::int64_t count();

    bool persistent() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    const std::string& movedAsidePath() const { return movedAside_; }
    std::int64_t capacity() const { return capacity_; }
    std::size_t buffered();

private:
    struct Row {
        std::string time, client, name, parameters;
    };
    enum class OpenResult { Ok, Broken, Unavailable };
    OpenResult Open(std::string& reason);
    void Close();
    bool MoveAside(std::string& error);
    // Without threads (the browser build) there is no writer: a flush writes on the caller's
    // thread, which only costs memory there (the database file is in memory until the page
    // copies it to IndexedDB).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool kThreaded = false;
#else
    static constexpr bool kThreaded = true;
#endif
    void StartWriter();
    void Writer();
    // Writes what was requested up to now; `lock` holds mutex_ and is held again on return.
    void WriteRequested(std::unique_lock<std::mutex>& lock);
    // Writes rows in one transaction; false (with the reason) when it failed.
    bool Write(const std::vector<Row>& rows, std::string& reason);
    void KeepInMemory(std::vector<Row>& rows);
    // Logs what the writer thread had to say (main thread only).
    void ReportWriterErrors();

    std::string path_;
    std::string movedAside_;
    std::int64_t capacity_ = defaultCapacity;
    sqlite3* db_ = nullptr;  // owned by the writer thread once it runs

    std::mutex mutex_;    // the buffer and the flush counters
    std::mutex dbMutex_;  // the database and the rows kept in memory
    std::condition_variable wake_, written_;
    std::vector<Row> buffer_;
    std::deque<Row> memory_;  // rows kept when there is no database
    std::uint64_t requested_ = 0, completed_ = 0;
    bool writing_ = false;
    bool stop_ = false;
    bool reportedWriteError_ = false;  // writer thread only
    std::string writerError_;          // under mutex_
    std::thread writer_;
};

}  // namespace Platform::Analytics
