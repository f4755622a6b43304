#pragma once
// The preference store on disk: one SQLite database file. Every value is read at opening;
// changes are held in memory and Flush writes them in one transaction (write-ahead log,
// synchronous=FULL), so a flush that returned survives the process being killed, and a flush
// cut short leaves the previous one intact.
//
// A file that is not a readable preference database (not SQLite, corrupt, foreign schema) is
// renamed to "<path>.corrupt-<UTC time>" for inspection, with an error in the log, and the store
// starts empty. A file that cannot be opened for another reason (permissions, locked by another
// process) is left untouched and the store runs in memory only, saying so in the log.
#include <string>

#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTable.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class SqlitePrefsStore final : public PrefsStore {
public:
    explicit SqlitePrefsStore(std::string path);
    // Writes what is still unwritten.
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const override { return table_.GetInt(key, defaultValue); }
    void SetInt(std::string_view key, int value) override { table_.Set(key, value); }
    float GetFloat(std::string_view key, float defaultValue = 0) const override {
        return table_.GetFloat(key, defaultValue);
    }
    void SetFloat(std::string_view key, float value) override { table_.Set(key, value); }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override {
        return table_.GetString(key, defaultValue);
    }
    void SetString(std::string_view key, std::string_view value) override { table_.Set(key, std::string(value)); }

    bool HasKey(std::string_view key) const override { return table_.Has(key); }
    void DeleteKey(std::string_view key) override { table_.Delete(key); }
    void DeleteAll() override { table_.Clear(); }

    // False when the write failed (the changes stay pending for the next flush) or the store
    // runs in memory only (the changes are dropped from the pending list).
    bool Flush() override;
    bool dirty() const override { return table_.dirty(); }

    const std::string& path() const { return path_; }
    // The database file is open; false: in memory only.
    bool persistent() const { return db_ != nullptr; }
    // Where a broken file was moved at opening; empty when none was.
    const std::string& movedAsidePath() const { return movedAside_; }

private:
    enum class OpenResult { Ok, Broken, Unavailable };
    OpenResult Open(std::string& reason);
    OpenResult CheckAndLoad(std::string& reason);
    bool Prepare(std::string& reason);
    void Close();
    bool MoveAside(std::string& error);
    bool WriteChanges(std::string& reason);

    std::string path_;
    std::string movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    PrefsTable table_;
};

}  // namespace Engine
