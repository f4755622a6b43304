#include "platform/ads/HouseAdSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"

namespace Platform::Ads {
namespace {

using Json = nlohmann::json;

void Warn(const std::string& field, const char* why) {
    Log::Warning("House adverts: \"" + field + "\" " + why + "; keeping its default");
}

void ReadNumber(const Json& o, const char* name, float& out, float lo, float hi, const std::string& prefix = {}) {
    auto it = o.find(name);
    if (it == o.end()) return;
    if (!it->is_number()) return Warn(prefix + name, "is not a number");
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) return Warn(prefix + name, "is out of range");
    out = static_cast<float>(v);
}

void ReadBool(const Json& o, const char* name, bool& out, const std::string& prefix = {}) {
    auto it = o.find(name);
    if (it == o.end()) return;
    if (!it->is_boolean()) return Warn(prefix + name, "is not true or false");
    out = it->get<bool>();
}

void ReadString(const Json& o, const char* name, std::string& out) {
    auto it = o.find(name);
    if (it == o.end()) return;
    if (!it->is_string()) return Warn(name, "is not a string");
    out = it->get<std::string>();
}

}  // namespace

HouseAdSettings HouseAdSettings::Parse(const std::string& objectText) {
    HouseAdSettings s;
    const Json doc = Json::parse(objectText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warning("House adverts: the settings are not a JSON object; using the defaults");
        return s;
    }
    ReadNumber(doc, "initDelay", s.initDelay, 0, 60);
    ReadNumber(doc, "loadDelay", s.loadDelay, 0, 600);
    ReadNumber(doc, "advertLength", s.advertLength, 0, 600);
    if (auto it = doc.find("revenuePerImpression"); it != doc.end()) {
        // Kept as a double: revenue travels as one.
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() > 1000)
            Warn("revenuePerImpression", "is not a usable number");
        else
            s.revenuePerImpression = it->get<double>();
    }
    ReadNumber(doc, "loadFailureRate", s.loadFailureRate, 0, 1);
    ReadString(doc, "networkName", s.networkName);
    ReadString(doc, "countryCode", s.countryCode);
    ReadString(doc, "title", s.title);
    ReadString(doc, "tagline", s.tagline);
    ReadBool(doc, "autoClose", s.autoClose);
    if (auto it = doc.find("seed"); it != doc.end()) {
        if (!it->is_number_unsigned())
            Warn("seed", "is not a whole number");
        else
            s.seed = static_cast<std::uint32_t>(it->get<std::uint64_t>());
    }
    if (auto it = doc.find("faults"); it != doc.end()) {
        if (!it->is_object()) {
            Warn("faults", "is not an object");
        } else {
            const std::string p = "faults.";
            ReadNumber(*it, "displayFailureRate", s.faults.displayFailureRate, 0, 1, p);
            ReadBool(*it, "duplicateEvents", s.faults.duplicateEvents, p);
            ReadNumber(*it, "lateEventDelay", s.faults.lateEventDelay, 0, 600, p);
            ReadBool(*it, "reorderEvents", s.faults.reorderEvents, p);
        }
    }
    return s;
}

}  // namespace Platform::Ads
