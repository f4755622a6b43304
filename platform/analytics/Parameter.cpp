#include "platform/analytics/Parameter.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/json/Json.h"

namespace Platform::Analytics {

std::string ToText(const Value& value) {
    struct Visitor {
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const {
            char buf[32];
            // Gives the shortest digits that read back as the same double, whatever the locale:
            // 0.1 becomes "0.1". No double needs more than 24 characters this way, so 32 are
            // enough.
            const auto r = std::to_chars(buf, buf + sizeof buf, v);
            return std::string(buf, r.ptr);
        }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

// A repeated key keeps its first position and takes the last value.
std::string ToJson(const Parameters& parameters) {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (const Parameter& p : parameters) std::visit([&](const auto& v) { doc[p.key] = v; }, p.value);
    // Keys and texts come from outside too (an advert SDK's names); bytes that are not UTF-8
    // become U+FFFD rather than an exception that would lose the event.
    return doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

Parameters FromJson(const std::string& text) {
    Parameters out;
    // The stored texts are read back through the one hardened reader: bounded depth, no throw, and
    // members appended in order without a search per member.
    Json::Value doc;
    std::string error;
    if (!Json::ParseOrdered(text, doc, error) || !doc.is_object()) return out;
    out.reserve(doc.size());
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        if (v.is_boolean())
            out.push_back({it.key(), v.get<bool>()});
        else if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
            out.push_back({it.key(), static_cast<double>(v.get<std::uint64_t>())});  // not a wrapped negative
        else if (v.is_number_integer()) {
            const auto i = v.get<std::int64_t>();
            if (i >= INT32_MIN && i <= INT32_MAX)
                out.push_back({it.key(), static_cast<std::int32_t>(i)});
            else
                out.push_back({it.key(), i});
        } else if (v.is_number())
            out.push_back({it.key(), v.get<double>()});
        else if (v.is_string())
            out.push_back({it.key(), v.get<std::string>()});
        else
            out.push_back({it.key(), v.dump()});
    }
    return out;
}

}  // namespace Platform::Analytics
