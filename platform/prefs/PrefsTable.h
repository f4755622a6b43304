#pragma once
// The values of a preference store and the changes made since they were last written;
// shared by the stores so they agree on typing and on what counts as a change.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Platform {

using PrefsValue = std::variant<int, float, std::string>;

class PrefsTable {
public:
    // A key's pending change: the new value, or none for a deletion.
    using Changes = std::map<std::string, std::optional<PrefsValue>, std::less<>>;
    using Values = std::map<std::string, PrefsValue, std::less<>>;

    const PrefsValue* Find(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }

    // Writing what a key already holds (same type, same bits) is not a change.
    void Set(std::string_view key, PrefsValue value);
    void Delete(std::string_view key);
    void Clear();

    // A value read from storage: not a change.
    void Load(std::string key, PrefsValue value) { values_.insert_or_assign(std::move(key), std::move(value)); }

    bool dirty() const { return cleared_ || !changes_.empty(); }
    // Everything stored was dropped since the last write (the changes come on top).
    bool cleared() const { return cleared_; }
    const Changes& changes() const { return changes_; }
    const Values& values() const { return values_; }
    void MarkWritten() {
        changes_.clear();
        cleared_ = false;
    }

    static bool SameValue(const PrefsValue& a, const PrefsValue& b);

private:
    Values values_;
    Changes changes_;
    bool cleared_ = false;
};

}  // namespace Platform
