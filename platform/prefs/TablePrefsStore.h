/*
 * Forwards typed reads and writes to an in-memory table, so no getter or setter here touches
 * storage. A derived store fills table_ through Load, writes out what the table reports as cleared
 * or changed, and then calls MarkWritten, without which dirty() stays true.
 */
#pragma once
// The part every preference store shares: values and pending changes held in a PrefsTable.
// A store adds only how its changes are written (Flush).
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTable.h"

namespace Platform {

class TablePrefsStore : public PrefsStore {
public:
    int GetInt(std::string_view key, int defaultValue = 0) const override { return table_.GetInt(key, defaultValue); }
    void SetInt(std::string_view key, int value) override { table_.Set(key, value); }
    float GetFloat(std::string_view key, float defaultValue = 0) const override {
        return table_.GetFloat(key, defaultValue);
    }
    void SetFloat(std::string_view key, float value) override { table_.Set(key, value); }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override {
        return table_.GetString(key, defaultValue);
    }
    // The explicit string copies the characters, so the caller's view need not outlive the call.
    void SetString(std::string_view key, std::string_view value) override { table_.Set(key, std::string(value)); }

    bool HasKey(std::string_view key) const override { return table_.Has(key); }
    // Returns a copy sorted by key, as the map is, which later writes do not alter.
    std::vector<std::pair<std::string, PrefsValue>> Entries() const override {
        return {table_.values().begin(), table_.values().end()};
    }
    void DeleteKey(std::string_view key) override { table_.Delete(key); }
    void DeleteAll() override { table_.Clear(); }
    bool dirty() const override { return table_.dirty(); }

protected:
    PrefsTable table_;
};

}  // namespace Platform
