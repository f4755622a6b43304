/*
 * Turns JSON text into house advert settings, all or nothing. Parse fills a local value field by
 * field through a Reader, which notes each name asked for and keeps the first error; once there is
 * one, later fields are skipped. Every field is required and unknown names are refused, so a new
 * setting has to be added both here and to the JSON.
 */
#include "platform/ads/HouseAdSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

namespace Platform::Ads {
namespace {

using Json = nlohmann::json;

// Checks fields one by one; the first problem is kept.
struct Reader {
    Reader(const Json& o, std::string p) : object(o), prefix(std::move(p)) {}
    // A reference, so the JSON value must outlive the reader.
    const Json& object;
    std::string prefix;
    std::string error;
    std::set<std::string> known;

    const Json* Field(const char* name) {
        known.insert(name);
        // Null tells the caller to stop, either for an earlier error or for a missing field; the
        // output then keeps its value.
        if (!error.empty()) return nullptr;
        auto it = object.find(name);
        if (it == object.end()) {
            error = "field \"" + prefix + name + "\" is missing";
            return nullptr;
        }
        return &*it;
    }
    void Fail(const char* name, const char* why) { error = "field \"" + prefix + name + "\" " + why; }
    template <class T>
    void Number(const char* name, T& out, double lo, double hi) {
        const Json* v = Field(name);
        if (!v) return;
        if (!v->is_number()) return Fail(name, "is not a number");
        const double x = v->get<double>();
        // The finite test is needed because NaN is neither below lo nor above hi.
        if (!std::isfinite(x) || x < lo || x > hi) return Fail(name, "is out of range");
        // For an integer field the cast drops the fraction, so 7.9 becomes 7.
        out = static_cast<T>(x);
    }
    void Bool(const char* name, bool& out) {
        const Json* v = Field(name);
        if (!v) return;
        if (!v->is_boolean()) return Fail(name, "is not true or false");
        out = v->get<bool>();
    }
    void String(const char* name, std::string& out) {
        const Json* v = Field(name);
        if (!v) return;
        if (!v->is_string()) return Fail(name, "is not a string");
        out = v->get<std::string>();
    }
    // Call it last: a field not yet asked for would count as unknown.
    void NoOthers() {
        if (!error.empty()) return;
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!known.count(it.key())) {
                error = "field \"" + prefix + it.key() + "\" is unknown";
                return;
            }
    }
};

}  // namespace

std::optional<HouseAdSettings> HouseAdSettings::Parse(std::string_view objectText, std::string& error) {
    // The false turns exceptions off, so malformed text comes back as a discarded value.
    const Json doc = Json::parse(objectText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "the house advert settings are not a JSON object";
        return std::nullopt;
    }
    HouseAdSettings s;
    Reader r{doc, "houseAds."};
    r.Number("initDelay", s.initDelay, 0, 60);
    r.Number("loadDelay", s.loadDelay, 0, 600);
    r.Number("advertLength", s.advertLength, 0, 600);
    r.Number("revenuePerImpression", s.revenuePerImpression, 0, 1000);
    r.Number("loadFailureRate", s.loadFailureRate, 0, 1);
    r.String("networkName", s.networkName);
    r.String("countryCode", s.countryCode);
    r.String("title", s.title);
    r.String("tagline", s.tagline);
    r.Bool("autoClose", s.autoClose);
    // The upper limit is the largest unsigned 32-bit number, which a double holds exactly.
    r.Number("seed", s.seed, 0, 4294967295.0);
    if (const Json* faults = r.Field("faults")) {
        if (!faults->is_object()) {
            r.Fail("faults", "is not an object");
        } else {
            // The nested object has its own reader, so its names are checked apart from the outer
            // ones and errors show the full path.
            Reader f{*faults, "houseAds.faults."};
            f.Number("displayFailureRate", s.faults.displayFailureRate, 0, 1);
            f.Bool("duplicateEvents", s.faults.duplicateEvents);
            f.Number("lateEventDelay", s.faults.lateEventDelay, 0, 600);
            f.Bool("reorderEvents", s.faults.reorderEvents);
            f.NoOthers();
            // Overwrites nothing, since Field returns a value only while r.error is empty.
            r.error = f.error;
        }
    }
    r.NoOthers();
    if (!r.error.empty()) {
        error = r.error;
        return std::nullopt;
    }
    return s;
}

}  // namespace Platform::Ads
