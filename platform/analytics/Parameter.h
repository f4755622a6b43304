#pragma once
// An analytics event's parameters: (key, value) pairs in the order they are sent.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Platform::Analytics {

using Value = std::variant<std::int32_t, std::int64_t, double, bool, std::string>;

struct Parameter {
    std::string key;
    Value value;
    friend bool operator==(const Parameter&, const Parameter&) = default;
};
using Parameters = std::vector<Parameter>;

// The value as text: integers in decimal, doubles in the shortest form that reads back the
// same, booleans "True"/"False", strings as they are.
std::string ToText(const Value& value);
// A JSON object of the pairs, keys in order; bytes that are not UTF-8 become U+FFFD.
std::string ToJson(const Parameters& parameters);
// Back from ToJson's text; none of the pairs when the text is not such an object.
Parameters FromJson(const std::string& text);

}  // namespace Platform::Analytics
