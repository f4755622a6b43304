#pragma once
// A persistent map from string keys to typed values (int, float or string), as the game's
// preference store. Values are typed: reading a key with the wrong type gives the default.
// Writes are held in memory until Flush writes them all at once. Main thread only.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs/PrefsTable.h"

namespace Platform {

class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    // Every stored key with its typed value, in key order (what an export of the store holds).
    virtual std::vector<std::pair<std::string, PrefsValue>> Entries() const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Writes every change since the last flush. True when nothing is left unwritten.
    virtual bool Flush() = 0;
    // Something was changed and not written yet.
    virtual bool dirty() const = 0;
    // Makes the store's main file hold everything written so far, so that file alone is the
    // whole saved game (a store on disk with a separate log merges it). Nothing to do for a
    // store without one.
    virtual void Checkpoint() {}
};

}  // namespace Platform
