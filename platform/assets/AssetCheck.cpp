/*
 * Checks loaded values in place: a bad one is reported through Fault, which counts and logs it,
 * and is then overwritten or emptied. Nothing here stops the load, so faults() is how a caller
 * learns that something was replaced. A colour emptied by Color later gives no value from ColorOf,
 * which leaves the default to the caller.
 */
#include "platform/assets/AssetCheck.h"

#include <cmath>
#include <sstream>

#include "platform/runtime/Log.h"

namespace Platform {
namespace {
// Streams print six significant digits by default, so a value just past a bound can be logged as
// the bound: 1.0000001 reads "1 is outside 0..1".
std::string Text(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

void AssetCheck::Range(const char* field, float& value, float low, float high, float fallback) {
    // Written so that NaN, which fails every comparison, fails the check too.
    if (value >= low && value <= high) return;
    // The message quotes the rejected value, so it is built before the overwrite.
    Fault(std::string(field) + " " + Text(value) + " is outside " + Text(low) + ".." + Text(high) + "; the default " +
          Text(fallback) + " is used");
    value = fallback;
}

void AssetCheck::Color(const char* field, std::vector<float>& c) {
    if (c.empty()) return;
    if (c.size() != 3 && c.size() != 4) {
        Fault(std::string(field) + " needs 3 or 4 components, got " + std::to_string(c.size()) +
              "; the default is used");
        c.clear();
        return;
    }
    for (const float x : c)
        if (!(x >= 0 && x <= 1)) {
            Fault(std::string(field) + " has a component " + Text(x) + " outside 0..1; the default is used");
            c.clear();
            // Leaves at the first bad component: one fault per colour, and the loop must not go on
            // over the emptied list.
            return;
        }
}

void AssetCheck::Name(const char* field, std::string& value) {
    if (value.empty() || IsPlainName(value)) return;
    Fault(std::string(field) + " \"" + value + "\" is not a plain name; the default is used");
    value.clear();
}

bool AssetCheck::IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name.front() == '.') return false;
    for (const char ch : name) {
        const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                        ch == '-' || ch == '.' || ch == ' ';
        if (!ok) return false;
    }
    return true;
}

std::optional<Platform::Color> AssetCheck::ColorOf(const std::vector<float>& c) {
    if (c.size() != 3 && c.size() != 4) return std::nullopt;
    return Platform::Color(c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f);
}

void AssetCheck::Fault(const std::string& message) {
    ++faults_;
    Log::Warning("Asset " + file_ + ": " + message);
}

}  // namespace Platform
