/*
 * Keeps the current values and, beside them, the edits a store has yet to write. Set and Delete
 * update both maps, while Clear empties both and raises cleared_, so a writer has to wipe its
 * storage before applying changes_. Reads go through Find and see pending values at once.
 * MarkWritten belongs after a successful write, since it forgets the edits.
 */
#include "platform/prefs/PrefsTable.h"

#include <cstdint>

#include "platform/runtime/Compat.h"

namespace Platform {

// The pointer leads into the map: it dangles once the key is deleted or the table cleared.
const PrefsValue* PrefsTable::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int PrefsTable::GetInt(std::string_view key, int defaultValue) const {
    const PrefsValue* v = Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

float PrefsTable::GetFloat(std::string_view key, float defaultValue) const {
    const PrefsValue* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string PrefsTable::GetString(std::string_view key, std::string_view defaultValue) const {
    const PrefsValue* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

bool PrefsTable::SameValue(const PrefsValue& a, const PrefsValue& b) {
    if (a.index() != b.index()) return false;
    // Bits, not ==: 0 and -0 differ, and a NaN equals itself.
    if (const float* fa = std::get_if<float>(&a))
        return Compat::BitCast<std::uint32_t>(*fa) == Compat::BitCast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

void PrefsTable::Set(std::string_view key, PrefsValue value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (SameValue(it->second, value)) return;
        // Copied, because the last line moves the value into changes_.
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    changes_.insert_or_assign(std::string(key), std::optional<PrefsValue>(std::move(value)));
}

void PrefsTable::Delete(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    if (cleared_) {
        // Set after a clear: the clear already removes it from storage.
        if (auto c = changes_.find(key); c != changes_.end()) changes_.erase(c);
    } else {
        // Recorded even for a key set since the last write, as the table does not track whether
        // storage holds it.
        changes_.insert_or_assign(std::string(key), std::nullopt);
    }
}

void PrefsTable::Clear() {
    // Deletions already pending stay queued when no values are left.
    if (values_.empty()) return;
    values_.clear();
    changes_.clear();
    cleared_ = true;
}

}  // namespace Platform
