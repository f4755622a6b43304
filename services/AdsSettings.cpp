#include "services/AdsSettings.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "economy/Coefficients.h"
#include "platform/net/HttpPost.h"
#include "platform/runtime/Log.h"

namespace Racer {
namespace {

constexpr const char* kAsset = "Ads.json";

// The asset's text; none when it cannot be read. The one place that knows where assets are.
std::optional<std::string> ReadAsset(const std::string& name) {
    const std::string path = AssetDirectory() + "/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void ReadString(const nlohmann::json& doc, const char* name, std::string& out) {
    auto it = doc.find(name);
    if (it == doc.end()) return;
    if (it->is_string())
        out = it->get<std::string>();
    else
        Platform::Log::Warning(std::string("Ads settings: \"") + name + "\" is not a string; keeping its default");
}

}  // namespace

AdsSettings AdsSettings::Parse(const std::string& text) {
    AdsSettings s;
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Platform::Log::Error("Ads settings: the text is not a JSON object; using the defaults");
        return s;
    }
    ReadString(doc, "sdkKey", s.sdkKey);
    ReadString(doc, "rewardUnitId", s.rewardUnitId);
    ReadString(doc, "interstitialUnitId", s.interstitialUnitId);
    if (auto it = doc.find("interstitialPeriod"); it != doc.end()) {
        if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() > 0 && it->get<double>() <= 86400)
            s.interstitialPeriod = it->get<float>();
        else
            Platform::Log::Warning("Ads settings: \"interstitialPeriod\" is not a positive number; keeping 120");
    }
    std::string host;
    ReadString(doc, "revenueHost", host);
    std::string why;
    if (!host.empty() && !Platform::Net::HttpPost::Allowed(host, &why))
        Platform::Log::Error("Ads settings: \"revenueHost\" " + host + " is not used (" + why +
                             "); revenue is not posted");
    else
        s.revenueHost = host;
    if (auto it = doc.find("houseAds"); it != doc.end()) {
        if (it->is_object())
            s.houseAds = Platform::Ads::HouseAdSettings::Parse(it->dump());
        else
            Platform::Log::Warning("Ads settings: \"houseAds\" is not an object; using its defaults");
    }
    return s;
}

AdsSettings AdsSettings::Load() {
    const auto text = ReadAsset(kAsset);
    if (!text) {
        Platform::Log::Error(std::string("Ads settings: cannot read ") + kAsset + "; using the built-in defaults");
        return {};
    }
    return Parse(*text);
}

}  // namespace Racer
