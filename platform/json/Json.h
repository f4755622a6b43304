#pragma once
// JSON records: a plain struct declares its fields once, after its definition,
//
//     struct ButtonState { int level = 1; bool adsActive = true; };
//     BR_JSON_RECORD(ButtonState, level, adsActive)
//
// (or BR_JSON_RECORD_FRIEND inside the class, when fields are private), and then
// Json::Write(state) gives {"level":1,"adsActive":true} and Json::Read<ButtonState>(text) reads
// it back.
//
// Writing: an object of the fields in declaration order; nested records as objects,
// std::vector / std::array as arrays, std::optional as null or its value, enums as their
// integer values, booleans as true/false, numbers as numbers. A float is written with the
// fewest digits that read back to the same float; NaN and infinities, which JSON lacks, are
// written as the strings "NaN", "Infinity" and "-Infinity".
//
// Reading: a field missing from the text keeps its default and a member the record does not
// have is ignored, so records may gain and lose fields between versions. Anything else that
// does not fit fails the whole read with none and a warning naming the record and the reason:
// empty or malformed text, a text that is not an object, a field of the wrong type (a string
// for an int, a fraction for an int, a number out of the field's range, a number for a bool),
// a fixed-size array of the wrong length.
//
// Outside text is read safely: a parse never throws, takes time proportional to the text (objects
// are read into a keyed map, not a list searched on each member), refuses nesting deeper than
// kMaxDepth (which would otherwise exhaust the stack when the tree is walked or freed) and refuses
// numbers beyond a double ("1e999"); all of these end in none with the reason.
#include <array>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform::Json {

// What records are written as: members keep the record's field order.
using Value = nlohmann::ordered_json;
// What text is read into: members in a map keyed by name, so an object of n members is read in
// O(n log n) rather than the O(n^2) of the ordered list (which searches itself on every insert).
using Document = nlohmann::json;

// Arrays and objects nested deeper than this are refused. Data assets and saved records nest a
// handful of levels; the limit only stops hostile or broken text.
inline constexpr int kMaxDepth = 128;

struct ParseOptions {
    // A member named twice in one object is refused (by default the last one is kept). Texts
    // that are checked as a whole (an imported save) refuse it: which one counts is ambiguous.
    bool refuseRepeatedMembers = false;
};

// Parses outside text; false with the reason (the position included) for empty or malformed text,
// nesting deeper than kMaxDepth or a number out of a double's range. Never throws.
bool Parse(std::string_view text, Document& out, std::string& error, ParseOptions options = {});
// The same with the members kept in the text's order, for texts whose order means something; a
// repeated member is always refused. Still O(n log n) in the number of members.
bool ParseOrdered(std::string_view text, Value& out, std::string& error);

template <class T, class M>
struct Field {
    const char* name;
    M T::*member;
};

template <class T, class... Fs>
struct FieldList {
    const char* typeName;
    std::tuple<Fs...> fields;
};

template <class T, class... Fs>
constexpr FieldList<T, Fs...> MakeFields(const char* typeName, Fs... fields) {
    return {typeName, std::tuple<Fs...>(fields...)};
}

// A type declared with BR_JSON_RECORD (found by argument-dependent lookup).
template <class T>
concept Record = requires {
    BrJsonFields(static_cast<const T*>(nullptr));
};

template <Record T>
const char* RecordName() {
    return BrJsonFields(static_cast<const T*>(nullptr)).typeName;
}

namespace detail {

Value FloatToValue(float f);
// Reads a float written by FloatToValue or any JSON number in range.
bool FloatFromValue(const Document& v, float& out, std::string& error);
bool DoubleFromValue(const Document& v, double& out, std::string& error);
bool IntegerFromValue(const Document& v, std::int64_t min, std::uint64_t max, bool isSigned, std::int64_t& s,
                      std::uint64_t& u, std::string& error);
std::string Expected(const char* what, const Document& got);
// Prefixes a path step ("name" or "[3]") to the path of an error below it.
void Within(std::string& path, const std::string& step);
void ReportFailure(const char* typeName, const std::string& path, const std::string& error);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
inline constexpr bool kUnsupported = false;

}  // namespace detail

template <class V>
Value ToValue(const V& v) {
    if constexpr (std::is_same_v<V, bool>) {
        return Value(v);
    } else if constexpr (std::is_enum_v<V>) {
        return ToValue(static_cast<std::underlying_type_t<V>>(v));
    } else if constexpr (std::is_integral_v<V>) {
        return Value(v);
    } else if constexpr (std::is_same_v<V, float>) {
        return detail::FloatToValue(v);
    } else if constexpr (std::is_floating_point_v<V>) {
        return Value(static_cast<double>(v));
    } else if constexpr (std::is_same_v<V, std::string>) {
        return Value(v);
    } else if constexpr (Record<V>) {
        Value obj = Value::object();
        const auto list = BrJsonFields(static_cast<const V*>(nullptr));
        std::apply([&](const auto&... f) { ((obj[f.name] = ToValue(v.*(f.member))), ...); }, list.fields);
        return obj;
    } else if constexpr (detail::IsOptional<V>::value) {
        return v ? ToValue(*v) : Value(nullptr);
    } else if constexpr (detail::IsVector<V>::value || detail::IsArray<V>::value) {
        Value arr = Value::array();
        for (const auto& e : v) arr.push_back(ToValue(static_cast<const typename V::value_type&>(e)));
        return arr;
    } else {
        static_assert(detail::kUnsupported<V>, "type not supported in JSON records");
    }
}

// Reads v into out; on failure out may be partly written, path names the failing field
// ("costs[2].value") and error says why.
template <class V>
bool FromValue(const Document& v, V& out, std::string& path, std::string& error) {
    if constexpr (std::is_same_v<V, bool>) {
        if (!v.is_boolean()) return error = detail::Expected("a boolean", v), false;
        out = v.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<V>) {
        std::underlying_type_t<V> raw{};
        if (!FromValue(v, raw, path, error)) return false;
        out = static_cast<V>(raw);
        return true;
    } else if constexpr (std::is_integral_v<V>) {
        std::int64_t s = 0;
        std::uint64_t u = 0;
        constexpr bool isSigned = std::is_signed_v<V>;
        if (!detail::IntegerFromValue(v, static_cast<std::int64_t>(std::numeric_limits<V>::min()),
                                      static_cast<std::uint64_t>(std::numeric_limits<V>::max()), isSigned, s, u, error))
            return false;
        out = isSigned ? static_cast<V>(s) : static_cast<V>(u);
        return true;
    } else if constexpr (std::is_same_v<V, float>) {
        return detail::FloatFromValue(v, out, error);
    } else if constexpr (std::is_floating_point_v<V>) {
        double d = 0;
        if (!detail::DoubleFromValue(v, d, error)) return false;
        out = static_cast<V>(d);
        return true;
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!v.is_string()) return error = detail::Expected("a string", v), false;
        out = v.get<std::string>();
        return true;
    } else if constexpr (Record<V>) {
        if (!v.is_object()) return error = detail::Expected("an object", v), false;
        const auto list = BrJsonFields(static_cast<const V*>(nullptr));
        bool ok = true;
        std::apply(
            [&](const auto&... f) {
                auto one = [&](const auto& field) {
                    if (!ok) return;
                    auto it = v.find(field.name);
                    if (it == v.end()) return;  // missing: keeps its default
                    if (!FromValue(*it, out.*(field.member), path, error)) {
                        detail::Within(path, field.name);
                        ok = false;
                    }
                };
                (one(f), ...);
            },
            list.fields);
        return ok;
    } else if constexpr (detail::IsOptional<V>::value) {
        if (v.is_null()) {
            out.reset();
            return true;
        }
        typename V::value_type inner{};
        if (!FromValue(v, inner, path, error)) return false;
        out = std::move(inner);
        return true;
    } else if constexpr (detail::IsVector<V>::value || detail::IsArray<V>::value) {
        if (!v.is_array()) return error = detail::Expected("an array", v), false;
        if constexpr (detail::IsArray<V>::value) {
            if (v.size() != std::tuple_size_v<V>)
                return error = "expected an array of " + std::to_string(std::tuple_size_v<V>) + " elements, got " +
                               std::to_string(v.size()),
                       false;
        } else {
            out.clear();
            out.reserve(v.size());
        }
        for (std::size_t i = 0; i < v.size(); ++i) {
            typename V::value_type e{};
            if (!FromValue(v[i], e, path, error)) {
                detail::Within(path, "[" + std::to_string(i) + "]");
                return false;
            }
            if constexpr (detail::IsArray<V>::value)
                out[i] = std::move(e);
            else
                out.push_back(std::move(e));
        }
        return true;
    } else {
        static_assert(detail::kUnsupported<V>, "type not supported in JSON records");
    }
}

// The record as compact JSON text.
template <Record T>
std::string Write(const T& record) {
    // Invalid UTF-8 in a string is replaced rather than thrown on.
    return ToValue(record).dump(-1, ' ', false, Value::error_handler_t::replace);
}

// The record read from text; none with the reason in `error` (a field's path first, as in
// "costs[2].value: expected a number, got a string") when the text is empty, malformed or does
// not fit the record. Logs nothing: the caller names the source.
template <Record T>
std::optional<T> Read(std::string_view text, std::string& error) {
    Document v;
    std::string path;
    error.clear();
    if (!Parse(text, v, error)) return std::nullopt;
    if (!v.is_object()) {
        error = detail::Expected("an object", v);
        return std::nullopt;
    }
    T out{};
    if (!FromValue(v, out, path, error)) {
        if (!path.empty()) error = path + ": " + error;
        return std::nullopt;
    }
    return out;
}

// The record read from text; none (with a warning naming the record) when it does not fit.
template <Record T>
std::optional<T> Read(std::string_view text) {
    std::string error;
    auto out = Read<T>(text, error);
    if (!out) detail::ReportFailure(RecordName<T>(), {}, error);
    return out;
}

// The path of the first field of record V (nested records and arrays of them included) that the
// document leaves out, or none when every field is there. Reading tolerates missing fields; this
// is for checks of shipped data, where a missing field is a mistake.
template <class V>
std::optional<std::string> MissingField(const Document& v) {
    if constexpr (Record<V>) {
        if (!v.is_object()) return std::nullopt;  // a type fault, which reading reports
        std::optional<std::string> missing;
        const auto list = BrJsonFields(static_cast<const V*>(nullptr));
        std::apply(
            [&](const auto&... f) {
                auto one = [&](const auto& field) {
                    if (missing) return;
                    auto it = v.find(field.name);
                    if (it == v.end()) {
                        missing = field.name;
                        return;
                    }
                    using M = std::remove_cvref_t<decltype(std::declval<V&>().*(field.member))>;
                    if (auto below = MissingField<M>(*it)) {
                        std::string path = *below;
                        detail::Within(path, field.name);
                        missing = path;
                    }
                };
                (one(f), ...);
            },
            list.fields);
        return missing;
    } else if constexpr (detail::IsVector<V>::value || detail::IsArray<V>::value) {
        if (!v.is_array()) return std::nullopt;
        for (std::size_t i = 0; i < v.size(); ++i)
            if (auto below = MissingField<typename V::value_type>(v[i])) {
                std::string path = *below;
                detail::Within(path, "[" + std::to_string(i) + "]");
                return path;
            }
        return std::nullopt;
    } else if constexpr (detail::IsOptional<V>::value) {
        return v.is_null() ? std::nullopt : MissingField<typename V::value_type>(v);
    } else {
        return std::nullopt;
    }
}

}  // namespace Platform::Json

// ---- the field-list macros

#define BR_JSON_EXPAND_(x) x
#define BR_JSON_FIELD_(Type, f)                        \
    ::Platform::Json::Field<Type, decltype(Type::f)> { \
#f, &Type::f                                   \
    }
#define BR_JSON_FE_1(m, t, x) m(t, x)
#define BR_JSON_FE_2(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_1(m, t, __VA_ARGS__))
#define BR_JSON_FE_3(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_2(m, t, __VA_ARGS__))
#define BR_JSON_FE_4(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_3(m, t, __VA_ARGS__))
#define BR_JSON_FE_5(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_4(m, t, __VA_ARGS__))
#define BR_JSON_FE_6(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_5(m, t, __VA_ARGS__))
#define BR_JSON_FE_7(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_6(m, t, __VA_ARGS__))
#define BR_JSON_FE_8(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_7(m, t, __VA_ARGS__))
#define BR_JSON_FE_9(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_8(m, t, __VA_ARGS__))
#define BR_JSON_FE_10(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_9(m, t, __VA_ARGS__))
#define BR_JSON_FE_11(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_10(m, t, __VA_ARGS__))
#define BR_JSON_FE_12(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_11(m, t, __VA_ARGS__))
#define BR_JSON_FE_13(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_12(m, t, __VA_ARGS__))
#define BR_JSON_FE_14(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_13(m, t, __VA_ARGS__))
#define BR_JSON_FE_15(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_14(m, t, __VA_ARGS__))
#define BR_JSON_FE_16(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_15(m, t, __VA_ARGS__))
#define BR_JSON_FE_17(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_16(m, t, __VA_ARGS__))
#define BR_JSON_FE_18(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_17(m, t, __VA_ARGS__))
#define BR_JSON_FE_19(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_18(m, t, __VA_ARGS__))
#define BR_JSON_FE_20(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_19(m, t, __VA_ARGS__))
#define BR_JSON_FE_21(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_20(m, t, __VA_ARGS__))
#define BR_JSON_FE_22(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_21(m, t, __VA_ARGS__))
#define BR_JSON_FE_23(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_22(m, t, __VA_ARGS__))
#define BR_JSON_FE_24(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_23(m, t, __VA_ARGS__))
#define BR_JSON_FE_25(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_24(m, t, __VA_ARGS__))
#define BR_JSON_FE_26(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_25(m, t, __VA_ARGS__))
#define BR_JSON_FE_27(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_26(m, t, __VA_ARGS__))
#define BR_JSON_FE_28(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_27(m, t, __VA_ARGS__))
#define BR_JSON_FE_29(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_28(m, t, __VA_ARGS__))
#define BR_JSON_FE_30(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_29(m, t, __VA_ARGS__))
#define BR_JSON_FE_31(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_30(m, t, __VA_ARGS__))
#define BR_JSON_FE_32(m, t, x, ...) m(t, x), BR_JSON_EXPAND_(BR_JSON_FE_31(m, t, __VA_ARGS__))
#define BR_JSON_PICK_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, _21, \
                      _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, NAME, ...)                               \
    NAME
#define BR_JSON_FOR_EACH_(m, t, ...)                                                                             \
    BR_JSON_EXPAND_(BR_JSON_PICK_(                                                                               \
        __VA_ARGS__, BR_JSON_FE_32, BR_JSON_FE_31, BR_JSON_FE_30, BR_JSON_FE_29, BR_JSON_FE_28, BR_JSON_FE_27,   \
        BR_JSON_FE_26, BR_JSON_FE_25, BR_JSON_FE_24, BR_JSON_FE_23, BR_JSON_FE_22, BR_JSON_FE_21, BR_JSON_FE_20, \
        BR_JSON_FE_19, BR_JSON_FE_18, BR_JSON_FE_17, BR_JSON_FE_16, BR_JSON_FE_15, BR_JSON_FE_14, BR_JSON_FE_13, \
        BR_JSON_FE_12, BR_JSON_FE_11, BR_JSON_FE_10, BR_JSON_FE_9, BR_JSON_FE_8, BR_JSON_FE_7, BR_JSON_FE_6,     \
        BR_JSON_FE_5, BR_JSON_FE_4, BR_JSON_FE_3, BR_JSON_FE_2, BR_JSON_FE_1)(m, t, __VA_ARGS__))

// Declares the JSON fields of Type, in order, at namespace scope after the type (up to 32).
#define BR_JSON_RECORD(Type, ...)                                                                               \
    [[maybe_unused]] inline auto BrJsonFields(const Type*) {                                                    \
        return ::Platform::Json::MakeFields<Type>(#Type, BR_JSON_FOR_EACH_(BR_JSON_FIELD_, Type, __VA_ARGS__)); \
    }
// The same inside the class, for records with private fields.
#define BR_JSON_RECORD_FRIEND(Type, ...)                                                                        \
    friend auto BrJsonFields(const Type*) {                                                                     \
        return ::Platform::Json::MakeFields<Type>(#Type, BR_JSON_FOR_EACH_(BR_JSON_FIELD_, Type, __VA_ARGS__)); \
    }
