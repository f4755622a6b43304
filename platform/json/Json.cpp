#include "platform/json/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/Log.h"

namespace Platform::Json::detail {
namespace {
const char* TypeOf(const Document& v) {
    switch (v.type()) {
        case Document::value_t::null:
            return "null";
        case Document::value_t::boolean:
            return "a boolean";
        case Document::value_t::number_integer:
        case Document::value_t::number_unsigned:
            return "an integer";
        case Document::value_t::number_float:
            return "a fraction";
        case Document::value_t::string:
            return "a string";
        case Document::value_t::array:
            return "an array";
        case Document::value_t::object:
            return "an object";
        default:
            return "an unknown value";
    }
}
}  // namespace

std::string Expected(const char* what, const Document& got) {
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

bool DoubleFromValue(const Document& v, double& out, std::string& error) {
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

bool FloatFromValue(const Document& v, float& out, std::string& error) {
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

bool IntegerFromValue(const Document& v, std::int64_t min, std::uint64_t max, bool isSigned, std::int64_t& s,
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
            return IntegerFromValue(Document(static_cast<std::int64_t>(d)), min, max, isSigned, s, u, error);
        }
        if (!(d >= 0 && d < 0x1p64)) return outOfRange();
        return IntegerFromValue(Document(static_cast<std::uint64_t>(d)), min, max, isSigned, s, u, error);
    }
    error = Expected("an integer", v);
    return false;
}

void ReportFailure(const char* typeName, const std::string& path, const std::string& error) {
    Log::Warning(std::string("Cannot read a ") + typeName + " record: " + (path.empty() ? "" : path + ": ") + error);
}

}  // namespace Platform::Json::detail

namespace Platform::Json {
namespace {

// Builds the document from the parser's events. Doing this ourselves, rather than through the
// library's exception-throwing parse, gives one place that sees every nesting step (to refuse
// depth beyond kMaxDepth) and every error, number overflow included (which the library reports
// as an out_of_range error rather than a parse_error, and which once escaped the catch). The
// same builder makes the keyed Document and the ordered Value.
template <class Doc>
class Builder : public nlohmann::json_sax<Document> {
public:
    static constexpr bool kOrdered = std::is_same_v<Doc, Value>;

    Builder(Doc& root, bool refuseRepeated) : root_(root), refuseRepeated_(refuseRepeated) {}

    bool null() override { return Add(Doc(nullptr)); }
    bool boolean(bool v) override { return Add(Doc(v)); }
    bool number_integer(number_integer_t v) override { return Add(Doc(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Add(Doc(v)); }
    bool number_float(number_float_t v, const string_t&) override { return Add(Doc(v)); }
    bool string(string_t& v) override { return Add(Doc(std::move(v))); }
    bool binary(binary_t&) override { return Fail("binary values are not JSON"); }
    bool start_object(std::size_t) override { return Open(Doc::object()); }
    bool key(string_t& k) override {
        key_ = std::move(k);
        // The keyed document finds a repeat in its own map; the ordered read checks its members
        // when the object closes (sorted once, rather than a hash set per object: at hundreds of
        // thousands of members the set's scattered nodes cost more than the whole parse).
        if constexpr (!kOrdered)
            if (refuseRepeated_ && open_.back()->contains(key_)) return Repeated(key_);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Doc::array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        // Drop the library's "[json.exception.parse_error.101] " tag.
        std::string what = e.what();
        if (auto p = what.find("] "); what.rfind("[json.exception", 0) == 0 && p != std::string::npos)
            what = what.substr(p + 2);
        return Fail("malformed JSON: " + what);
    }

    const std::string& error() const { return error_; }

private:
    // Places v in the innermost open container (or as the root) and returns where it went.
    Doc* Place(Doc&& v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Doc& top = *open_.back();
        if (top.is_array()) {
            top.push_back(std::move(v));
            return &top.back();
        }
        if constexpr (kOrdered) {
            // The ordered map searches itself on every insert, and its keys are const, so growing
            // it copies every key. The members are gathered here (repeats are refused for ordered
            // reads) and moved into the map, sized once, when the object closes.
            auto& members = staged_.back();
            members.emplace_back(std::move(key_), std::move(v));
            return &members.back().second;
        } else {
            // Unless refused, a repeated key keeps the last value, as the library's own parser does.
            Doc& slot = top[key_];
            slot = std::move(v);
            return &slot;
        }
    }
    bool Add(Doc&& v) {
        Place(std::move(v));
        return true;
    }
    bool Open(Doc&& container) {
        if (static_cast<int>(open_.size()) >= kMaxDepth)
            return Fail("malformed JSON: nested deeper than " + std::to_string(kMaxDepth) + " levels");
        open_.push_back(Place(std::move(container)));
        if constexpr (kOrdered) staged_.emplace_back();
        return true;
    }
    bool Close() {
        if constexpr (kOrdered) {
            auto& members = staged_.back();
            if (open_.back()->is_object() && !members.empty()) {
                std::vector<std::string_view> names;
                names.reserve(members.size());
                for (const auto& m : members) names.emplace_back(m.first);
                std::sort(names.begin(), names.end());
                if (auto it = std::adjacent_find(names.begin(), names.end()); it != names.end())
                    return Repeated(std::string(*it));
                using Container = typename Doc::object_t::Container;
                auto& map = static_cast<Container&>(open_.back()->template get_ref<typename Doc::object_t&>());
                map.reserve(members.size());
                for (auto& [k, v] : members) map.emplace_back(std::move(k), std::move(v));
            }
            staged_.pop_back();
        }
        open_.pop_back();
        return true;
    }
    bool Repeated(const std::string& name) {
        return Fail("malformed JSON: the member \"" + name + "\" appears twice in one object");
    }
    bool Fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
        return false;
    }

    Doc& root_;
    const bool refuseRepeated_;
    // The open containers, outermost first. A pointer stays valid while its container is open:
    // nothing is added to the container above it until it closes.
    std::vector<Doc*> open_;
    // Ordered reads: the members of each open object, in order, until it closes.
    std::vector<std::vector<std::pair<std::string, Doc>>> staged_;
    std::string key_;
    std::string error_;
};

template <class Doc>
bool ParseInto(std::string_view text, Doc& out, std::string& error, bool refuseRepeated) {
    if (text.empty()) {
        error = "the text is empty";
        return false;
    }
    Doc doc;
    Builder<Doc> builder(doc, refuseRepeated);
    bool ok = false;
    try {
        ok = Document::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {
        // The SAX path reports through parse_error; this is the last guard (e.g. out of memory).
        error = std::string("cannot read the text: ") + e.what();
        return false;
    }
    if (!ok) {
        error = builder.error().empty() ? "malformed JSON" : builder.error();
        return false;
    }
    out = std::move(doc);
    return true;
}

}  // namespace

bool Parse(std::string_view text, Document& out, std::string& error, ParseOptions options) {
    return ParseInto(text, out, error, options.refuseRepeatedMembers);
}

bool ParseOrdered(std::string_view text, Value& out, std::string& error) {
    return ParseInto(text, out, error, true);
}

}  // namespace Platform::Json
