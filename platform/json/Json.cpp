#include "platform/json/Json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/runtime/Log.h"

namespace Platform::Json::detail {
namespace {
const char* TypeOf(const Value& v) {
    switch (v.type()) {
        case Value::value_t::null:
            return "null";
        case Value::value_t::boolean:
            return "a boolean";
        case Value::value_t::number_integer:
        case Value::value_t::number_unsigned:
            return "an integer";
        case Value::value_t::number_float:
            return "a fraction";
        case Value::value_t::string:
            return "a string";
        case Value::value_t::array:
            return "an array";
        case Value::value_t::object:
            return "an object";
        default:
            return "an unknown value";
    }
}
}  // namespace

std::string Expected(const char* what, const Value& got) {
    std::string s = std::string("expected ") + what + ", got " + TypeOf(got);
    if (got.is_number() || got.is_boolean()) s += " " + got.dump();
    return s;
}

void Within(std::string& path, const std::string& step) {
    if (path.empty() || path[0] == '[')
        path = step + path;
    else
        path = step + "." + path;
}

Value FloatToValue(float f) {
    if (std::isnan(f)) return Value("NaN");
    if (std::isinf(f)) return Value(f > 0 ? "Infinity" : "-Infinity");
    // The shortest text that reads back as this float, held as the double nearest to it, so
    // 0.1f is written "0.1" rather than "0.10000000149011612".
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, f);
    *res.ptr = '\0';
    return Value(std::strtod(buf, nullptr));
}

bool DoubleFromValue(const Value& v, double& out, std::string& error) {
    if (v.is_number()) {
        out = v.get<double>();
        return true;
    }
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "NaN") return out = std::numeric_limits<double>::quiet_NaN(), true;
        if (s == "Infinity") return out = std::numeric_limits<double>::infinity(), true;
        if (s == "-Infinity") return out = -std::numeric_limits<double>::infinity(), true;
    }
    error = Expected("a number", v);
    return false;
}

bool FloatFromValue(const Value& v, float& out, std::string& error) {
    double d = 0;
    if (!DoubleFromValue(v, d, error)) return false;
    // Beyond the largest float plus half a step a number would round to infinity.
    if (std::isfinite(d) && std::fabs(d) >= 0x1.ffffffp127) {
        error = "number " + v.dump() + " is out of range for a float";
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool IntegerFromValue(const Value& v, std::int64_t min, std::uint64_t max, bool isSigned, std::int64_t& s,
                      std::uint64_t& u, std::string& error) {
    auto outOfRange = [&] {
        error = "number " + v.dump() + " is out of range for the field";
        return false;
    };
    if (v.is_number_unsigned()) {
        u = v.get<std::uint64_t>();
        if (u > max) return outOfRange();
        s = static_cast<std::int64_t>(u);
        return true;
    }
    if (v.is_number_integer()) {
        s = v.get<std::int64_t>();
        if (s < min || (s >= 0 && static_cast<std::uint64_t>(s) > max) || (!isSigned && s < 0)) return outOfRange();
        u = static_cast<std::uint64_t>(s);
        return true;
    }
    if (v.is_number_float()) {
        // Other writers may put 3.0 for an integer; a fraction is not one.
        const double d = v.get<double>();
        if (!std::isfinite(d) || d != std::trunc(d)) {
            error = Expected("an integer", v);
            return false;
        }
        if (isSigned) {
            if (!(d >= -0x1p63 && d < 0x1p63)) return outOfRange();
            return IntegerFromValue(Value(static_cast<std::int64_t>(d)), min, max, isSigned, s, u, error);
        }
        if (!(d >= 0 && d < 0x1p64)) return outOfRange();
        return IntegerFromValue(Value(static_cast<std::uint64_t>(d)), min, max, isSigned, s, u, error);
    }
    error = Expected("an integer", v);
    return false;
}

bool Parse(std::string_view text, Value& out, std::string& error) {
    if (text.empty()) {
        error = "the text is empty";
        return false;
    }
    try {
        out = Value::parse(text.begin(), text.end());
        return true;
    } catch (const Value::parse_error& e) {
        // Drop the library's "[json.exception.parse_error.101] " tag.
        std::string what = e.what();
        if (auto p = what.find("] "); what.rfind("[json.exception", 0) == 0 && p != std::string::npos)
            what = what.substr(p + 2);
        error = "malformed JSON: " + what;
        return false;
    }
}

void ReportFailure(const char* typeName, const std::string& path, const std::string& error) {
    Log::Warning(std::string("Cannot read a ") + typeName + " record: " + (path.empty() ? "" : path + ": ") + error);
}

}  // namespace Platform::Json::detail
