/*
 * Reads a preference through PlayerPrefs and hands it out only when its type and bounds fit. Int
 * and Float both go through Stored, which finds the type by probing, and then test the range. A
 * value that fails goes to Refused for the log, and the caller gets its fallback. Nothing is
 * written back, so a refused value is reported again at the next read.
 */
#include "platform/prefs/PrefsRange.h"

#include <cmath>
#include <cstdio>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Log.h"

namespace Platform::PrefsRange {

namespace {
// Nine significant digits tell any two floats apart: 0.1f prints as 0.100000001.
std::string Text(double d) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", d);
    return buf;
}
}  // namespace

std::optional<PrefsValue> Stored(std::string_view key) {
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    // The store answers a read of the wrong type with the default it is given: two different
    // defaults that both come back mean the key holds another type.
    const int i = PlayerPrefs::GetInt(key, 0);
    // A stored 0 answers 0 to both reads and is taken as an int; a string answers 0, then 1, and
    // falls through to the float probe.
    if (i != 0 || PlayerPrefs::GetInt(key, 1) == 0) return PrefsValue(i);
    const float f = PlayerPrefs::GetFloat(key, 0.0f);
    if (f != 0.0f || PlayerPrefs::GetFloat(key, 1.0f) == 0.0f) return PrefsValue(f);
    return PrefsValue(PlayerPrefs::GetString(key));
}

std::string Describe(const PrefsValue& value) {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) return Text(static_cast<double>(*f));
    std::string s = std::get<std::string>(value);
    // Counted in bytes: 81 become 77 plus the dots.
    if (s.size() > 80) s = s.substr(0, 77) + "...";
    return "\"" + s + "\"";
}

void Refused(std::string_view key, const PrefsValue& value, std::string_view why, std::string_view fallback) {
    Log::Warning("Preferences: refused the saved \"" + std::string(key) + "\" = " + Describe(value) + " (" +
                 std::string(why) + "); using " + std::string(fallback));
}

int Int(std::string_view key, int low, int high, int fallback) {
    const auto v = Stored(key);
    if (!v) return fallback;
    if (const int* i = std::get_if<int>(&*v)) {
        if (*i >= low && *i <= high) return *i;
        Refused(key, *v, "outside " + std::to_string(low) + ".." + std::to_string(high), std::to_string(fallback));
    } else {
        Refused(key, *v, "expected an int", std::to_string(fallback));
    }
    return fallback;
}

float Float(std::string_view key, float low, float high, float fallback) {
    const auto v = Stored(key);
    if (!v) return fallback;
    if (const float* f = std::get_if<float>(&*v)) {
        // Both bounds are inclusive. NaN fails either comparison, so it ends in the refusal below.
        if (*f >= low && *f <= high) return *f;
        Refused(key, *v, "outside " + Text(low) + ".." + Text(high), Text(fallback));
    } else {
        Refused(key, *v, "expected a float", Text(fallback));
    }
    return fallback;
}

}  // namespace Platform::PrefsRange
