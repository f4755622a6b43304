#pragma once
// Saved values read with their valid range. A value on disk may be anything a damaged store or a
// hand-edited import put there; a reader that takes it as it is can end up with a countdown that
// never ends or a counter that overflows. Out of range, of another type or not a number: the
// reader's fallback, and one log line naming the key and the value. A missing key is the fallback
// without a word (a new game has none).
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/PrefsTable.h"

namespace Platform::PrefsRange {

// The value stored under `key` with its type, none when there is none.
std::optional<PrefsValue> Stored(std::string_view key);

// The log line of a refused value: the key, the value as stored, why, and what is used instead.
void Refused(std::string_view key, const PrefsValue& value, std::string_view why, std::string_view fallback);

// The value for a log line: 12, 3.4028235e+38, "text".
std::string Describe(const PrefsValue& value);

// The int under `key` within low..high; `fallback` otherwise.
int Int(std::string_view key, int low, int high, int fallback);
// The float under `key` within low..high (never NaN or an infinity); `fallback` otherwise.
float Float(std::string_view key, float low, float high, float fallback);

}  // namespace Platform::PrefsRange
