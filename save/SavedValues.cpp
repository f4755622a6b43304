/*
 * Holds one table that pairs each known preference key with the type its value must have and, for
 * many keys, a check of its content. Problem runs the type test before the check, and the checks
 * depend on that order because they take the value out of the variant without testing it again.
 * GetInt and GetFloat go through Accepted, which treats a refused value as an absent one after
 * reporting it, so both cases end in the caller's fallback. StoredFloat, ExactText and ReadExact
 * convert the balance to and from its two stored forms.
 */
#include "save/SavedValues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>

#include "economy/Globals.h"
#include "economy/Value.h"
#include "merge/ButtonState.h"
#include "merge/MergeData.h"
#include "merge/UpgradeStatus.h"
#include "platform/json/Json.h"
#include "platform/prefs/PrefsRange.h"
#include "services/RateManager.h"
#include "tutorial/Tutorial.h"
#include "world/Environment.h"
#include "world/Progression.h"

namespace Racer::SavedValues {

namespace {

// The order of the enumerators matters: HasType compares them with the variant's index, so they
// must stay in the order of PrefsValue's alternatives.
enum class Type { Int, Float, String };

const char* TypeName(Type t) {
    switch (t) {
        case Type::Int:
            return "an int";
        case Type::Float:
            return "a float";
        default:
            return "a string";
    }
}

bool HasType(const Platform::PrefsValue& v, Type t) {
    return static_cast<int>(v.index()) == static_cast<int>(t);
}

std::string Range(long long low, long long high) {
    return std::to_string(low) + ".." + std::to_string(high);
}

// A check of a value of the right type: why it is refused, or none.
using Check = std::function<std::optional<std::string>(const Platform::PrefsValue&)>;

// A null check means that a value of the right type is accepted whatever it holds. A check that is
// present may call std::get for its type straight away.
struct Rule {
    Type type;
    Check check;
};

std::optional<std::string> Level(long long level, const char* what) {
    if (level >= 1 && level <= Globals::maxLevel) return std::nullopt;
    return std::string(what) + " " + std::to_string(level) + " is outside " + Range(1, Globals::maxLevel);
}

std::optional<std::string> Tier(long long tier, const std::string& what) {
    if (tier >= 0 && tier <= UpgradeStatus::max) return std::nullopt;
    return what + " " + std::to_string(tier) + " is outside " + Range(0, UpgradeStatus::max);
}

// The finite test refuses NaN and both infinities; zero is a valid amount. Nine significant digits
// are enough to tell any two floats apart in the message.
std::optional<std::string> Money(double m, const std::string& what) {
    if (std::isfinite(m) && m >= 0) return std::nullopt;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", m);
    return what + " " + buf + " is not a finite amount of at least 0";
}

// Reads the record, or says why it cannot be read.
template <class T>
std::optional<std::string> Unreadable(const Platform::PrefsValue& v, T& out) {
    // `out` is assigned only after a successful read, so a caller must return on a reason before
    // it looks at the record.
    std::string error;
    auto r = Platform::Json::Read<T>(std::get<std::string>(v), error);
    if (!r) return "the record cannot be read (" + error + ")";
    out = *r;
    return std::nullopt;
}

// Counts that grow by one: far from overflow.
std::optional<std::string> Count(long long n, const char* what) {
    // The ceiling of 10^9 lies below the largest 32-bit int, 2147483647, which leaves room for
    // more than a billion further increments.
    if (n >= 0 && n <= 1'000'000'000) return std::nullopt;
    return std::string(what) + " " + std::to_string(n) + " is outside " + Range(0, 1'000'000'000);
}

std::optional<std::string> Flag(int n) {
    if (n == 0 || n == 1) return std::nullopt;
    return "flag " + std::to_string(n) + " is neither 0 nor 1";
}

std::optional<std::string> ButtonRecord(const Platform::PrefsValue& v) {
    ButtonState b;
    if (auto why = Unreadable(v, b)) return why;
    return Level(b.level, "level");
}

std::optional<std::string> StatusRecord(const Platform::PrefsValue& v) {
    UpgradeStatus s;
    if (auto why = Unreadable(v, s)) return why;
    // The tiers are tested in this order and the first bad one ends the check, so a record with
    // several bad tiers is reported by one of them only.
    for (auto [name, tier] : {std::pair{"engine", s.engine}, std::pair{"wheels", s.wheels}, std::pair{"body", s.body}})
        if (auto why = Tier(tier, std::string(name) + " tier")) return why;
    return std::nullopt;
}

std::optional<std::string> GridRecord(const Platform::PrefsValue& v) {
    MergeData d;
    if (auto why = Unreadable(v, d)) return why;
    // Each price is tested for its amount and then for its unit. Cells are numbered from 0 in the
    // messages, as in the array.
    for (size_t k = 0; k < d.costs.size(); ++k) {
        const std::string cell = "cell " + std::to_string(k);
        if (auto why = Money(d.costs[k].value, cell + " price")) return why;
        // The unit is compared as a plain integer, so a number beyond the three accepted units is
        // caught instead of being carried on as an enum value.
        const auto unit = static_cast<std::int32_t>(d.costs[k].unit());
        if (unit < 0 || unit > 2) return cell + " price unit " + std::to_string(unit) + " is outside 0..2";
    }
    for (size_t k = 0; k < d.items.size(); ++k) {
        // An empty cell is valid and has nothing to check. The dereferences below rely on this
        // test.
        if (!d.items[k]) continue;
        const std::string cell = "cell " + std::to_string(k);
        const auto type = static_cast<std::int32_t>(d.items[k]->type);
        if (type < 0 || type > 2) return cell + " blueprint kind " + std::to_string(type) + " is outside 0..2";
        if (auto why = Tier(d.items[k]->tier, cell + " tier")) return why;
    }
    return std::nullopt;
}

std::optional<std::string> ProgressionRecord(const Platform::PrefsValue& v) {
    Progression p;
    if (auto why = Unreadable(v, p)) return why;
    if (p.level < 1 || p.level > maxProgress)
        return "level " + std::to_string(p.level) + " is outside " + Range(1, maxProgress);
    // The count stops one short of the number of places, while the level and the place ID may both
    // reach maxProgress itself.
    if (p.count < 0 || p.count >= Environment::count)
        return "count " + std::to_string(p.count) + " is outside " + Range(0, Environment::count - 1);
    if (p.placeID < 0 || p.placeID > maxProgress)
        return "place " + std::to_string(p.placeID) + " is outside " + Range(0, maxProgress);
    return std::nullopt;
}

// The table is built on the first call and shared by every later one. std::less<> lets find take a
// string_view directly, without building a std::string for each lookup.
const std::map<std::string, Rule, std::less<>>& Rules() {
    static const std::map<std::string, Rule, std::less<>> rules = {
        {"0.9.44", {Type::Int, nullptr}},
        {"Wallet.money",
         {Type::Float, [](const Platform::PrefsValue& v) { return Money(std::get<float>(v), "the balance"); }}},
        {exactMoneyKey,
         {Type::String,
          [](const Platform::PrefsValue& v) -> std::optional<std::string> {
              // Asking the parser itself means the table accepts exactly the texts that ReadExact
              // can turn into a balance.
              if (ReadExact(std::get<std::string>(v))) return std::nullopt;
              return "the exact balance is not a finite amount of at least 0";
          }}},
        {"Income.level",
         {Type::Float,
          [](const Platform::PrefsValue& v) -> std::optional<std::string> {
              const float f = std::get<float>(v);
              // The level is the nearest integer, as the income takes it (halves to even).
              const int level = static_cast<int>(Value(static_cast<double>(f)));
              // Rounding comes before the range test: 0.6 becomes level 1 and passes, while 0.5
              // goes to the even 0 and is refused. The message shows the stored float, not the
              // rounded level.
              if (!std::isfinite(f) || level < 1 || level > Globals::maxLevel)
                  return "level " + Describe(v) + " is outside " + Range(1, Globals::maxLevel);
              return std::nullopt;
          }}},
        {"Income.cost", {Type::String, ButtonRecord}},
        {"Parts.cost", {Type::String, ButtonRecord}},
        {"UpgradeSystem.status", {Type::String, StatusRecord}},
        {"MergeSystem.status", {Type::String, GridRecord}},
        {"Environment.progression", {Type::String, ProgressionRecord}},
        // The smaller values other components keep under their own keys: their types, and the
        // ranges outside which they would stop the game (a cooldown that never ends, a count
        // that overflows when it grows, a steering factor that is not a number).
        {"CloseTime",
         {Type::Int,
          [](const Platform::PrefsValue& v) -> std::optional<std::string> {
              if (std::get<int>(v) >= 0) return std::nullopt;
              return "time " + Describe(v) + " is before 1970";
          }}},
        {"RaceCooldown",
         {Type::Float,
          [](const Platform::PrefsValue& v) -> std::optional<std::string> {
              const float t = std::get<float>(v);
              // -1 is exactly representable as a float, so the equality test is exact and -0.5 is
              // refused. NaN fails all three comparisons and is refused too.
              if (t == -1.0f || (t >= 0 && t <= maxCooldown)) return std::nullopt;
              return "cooldown " + Describe(v) + " is neither -1 nor within 0..3600 s";
          }}},
        {"Nitro.count", {Type::Int, [](const Platform::PrefsValue& v) { return Count(std::get<int>(v), "count"); }}},
        {"RaceSystem.playCount",
         {Type::Int, [](const Platform::PrefsValue& v) { return Count(std::get<int>(v), "play count"); }}},
        {"RaceSystem.closed", {Type::Int, [](const Platform::PrefsValue& v) { return Flag(std::get<int>(v)); }}},
        {"RaceSystem.retry", {Type::Int, [](const Platform::PrefsValue& v) { return Flag(std::get<int>(v)); }}},
        {"DoubleIncome.activated", {Type::Int, [](const Platform::PrefsValue& v) { return Flag(std::get<int>(v)); }}},
        {"rating-v1.00.status", {Type::Int, nullptr}},
        {"rating-v1.00.closeTime", {Type::Int, nullptr}},
        {"config.ratePeriod",
         {Type::Int,
          [](const Platform::PrefsValue& v) -> std::optional<std::string> {
              const int p = std::get<int>(v);
              if (p >= 0 && p <= RateManager::maxPeriod) return std::nullopt;
              return "period " + std::to_string(p) + " is outside " + Range(0, RateManager::maxPeriod);
          }}},
        {"Settings.Sensitivity",
         {Type::Float,
          [](const Platform::PrefsValue& v) -> std::optional<std::string> {
              const float f = std::get<float>(v);
              // NaN compares false with both bounds, so it is refused here without a separate
              // finite test.
              if (f >= 0 && f <= 10) return std::nullopt;
              return "sensitivity " + Describe(v) + " is outside 0..10";
          }}},
        {"checkpoint", {Type::Int, nullptr}},
        {"Level.027!4#", {Type::Int, nullptr}},
        {"cons", {Type::Int, nullptr}},
        {"Tutorial.step",
         {Type::Int,
          [](const Platform::PrefsValue& v) -> std::optional<std::string> {
              // The tutorial's own steps, as its reader checks them.
              const int s = std::get<int>(v);
              // The bounds come from the tutorial's own constants, so the accepted range follows
              // when its first or last lesson changes.
              const int first = static_cast<int>(Tutorial::firstLesson), last = static_cast<int>(Tutorial::lastLesson);
              if (s >= first && s <= last) return std::nullopt;
              return "step " + std::to_string(s) + " is outside " + std::to_string(first) + ".." + std::to_string(last);
          }}},
    };
    return rules;
}

}  // namespace

bool Checked(std::string_view key) {
    return Rules().find(key) != Rules().end();
}

// None is also the answer for a key outside the table; Checked tells that case apart from a value
// that passed.
std::optional<std::string> TypeProblem(std::string_view key, const Platform::PrefsValue& value) {
    auto it = Rules().find(key);
    if (it == Rules().end() || HasType(value, it->second.type)) return std::nullopt;
    return std::string("expected ") + TypeName(it->second.type);
}

// The type must be settled first: std::get in a check throws std::bad_variant_access when the
// variant holds another alternative.
std::optional<std::string> Problem(std::string_view key, const Platform::PrefsValue& value) {
    if (auto why = TypeProblem(key, value)) return why;
    auto it = Rules().find(key);
    if (it == Rules().end() || !it->second.check) return std::nullopt;
    return it->second.check(value);
}

std::string Describe(const Platform::PrefsValue& value) {
    return Platform::PrefsRange::Describe(value);
}

namespace {
// The stored value of a checked key when the table accepts it.
std::optional<Platform::PrefsValue> Accepted(std::string_view key, const std::string& fallback) {
    // A missing key returns here without a report; only a value that is present and refused
    // reaches Refused. `fallback` is just the text for that report.
    auto v = Platform::PrefsRange::Stored(key);
    if (!v) return std::nullopt;
    if (auto why = Problem(key, *v)) {
        Platform::PrefsRange::Refused(key, *v, *why, fallback);
        return std::nullopt;
    }
    return v;
}
}  // namespace

// An unlisted key passes Problem with any type, so the value may still not be an int. get_if then
// gives null and the fallback is returned without a report.
int GetInt(std::string_view key, int fallback) {
    const auto v = Accepted(key, std::to_string(fallback));
    const int* i = v ? std::get_if<int>(&*v) : nullptr;
    return i ? *i : fallback;
}

float GetFloat(std::string_view key, float fallback) {
    char buf[40];
    // The fallback is formatted for the report only; the caller gets the float itself back,
    // unrounded.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(fallback));
    const auto v = Accepted(key, buf);
    const float* f = v ? std::get_if<float>(&*v) : nullptr;
    return f ? *f : fallback;
}

// Clamping has to come before the cast, since converting a finite double beyond the float range is
// undefined in C++. A balance of 1e39 is stored as about 3.4028235e+38.
float StoredFloat(double money) {
    const double top = static_cast<double>(std::numeric_limits<float>::max());
    return static_cast<float>(std::clamp(money, -top, top));
}

// Seventeen significant digits bring any finite double back unchanged, so 0.1 is written as
// 0.10000000000000001. The longest such text has 24 characters, well inside both the buffer and
// ReadExact's limit of 40.
std::string ExactText(double money) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", money);
    return buf;
}

std::optional<double> ReadExact(std::string_view text) {
    if (text.empty() || text.size() > 40) return std::nullopt;
    // strtod needs a terminating zero, which a string_view does not promise, hence the copy.
    const std::string s(text);
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    // The whole text must be consumed: "12abc" stops after two characters and is refused. strtod
    // also accepts "inf" and "nan" and turns "1e999" into infinity, so the finite test is needed
    // as well.
    if (end != s.c_str() + s.size() || !std::isfinite(d) || d < 0) return std::nullopt;
    return d;
}

}  // namespace Racer::SavedValues
