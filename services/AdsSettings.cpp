/*
 * Reads the advert settings from JSON, all or nothing. Parse checks one field after another and
 * returns at the first problem with its message in `error`, so a half-filled result never reaches
 * the caller. Load turns any failure into a full set of defaults.
 */
#include "services/AdsSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"
#include "platform/net/HttpPost.h"

namespace Racer {

std::optional<AdsSettings> AdsSettings::Parse(std::string_view text, std::string& error) {
    // With exceptions turned off, malformed text gives a discarded value instead of a throw, which
    // the next line tests for.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "the text is not a JSON object";
        return std::nullopt;
    }
    AdsSettings s;
    auto str = [&](const char* name, std::string& out) {
        auto it = doc.find(name);
        if (it == doc.end() || !it->is_string()) {
            error = std::string("field \"") + name + "\" is missing or not a string";
            return false;
        }
        out = it->get<std::string>();
        return true;
    };
    if (!str("sdkKey", s.sdkKey) || !str("rewardUnitId", s.rewardUnitId) ||
        !str("interstitialUnitId", s.interstitialUnitId) || !str("revenueHost", s.revenueHost))
        return std::nullopt;
    std::string why;
    // An empty host is accepted without the check, as it means that no revenue is posted.
    if (!s.revenueHost.empty() && !Platform::Net::HttpPost::Allowed(s.revenueHost, &why)) {
        error = "field \"revenueHost\": " + why;
        return std::nullopt;
    }
    auto period = doc.find("interstitialPeriod");
    // The type is tested first because reading a non-number as a double would throw. Zero is
    // refused and 86400 is still accepted.
    if (period == doc.end() || !period->is_number() || !std::isfinite(period->get<double>()) ||
        period->get<double>() <= 0 || period->get<double>() > 86400) {
        error = "field \"interstitialPeriod\" is missing or not a number of seconds above 0 (a day at most)";
        return std::nullopt;
    }
    s.interstitialPeriod = period->get<float>();
    auto house = doc.find("houseAds");
    if (house == doc.end()) {
        error = "field \"houseAds\" is missing";
        return std::nullopt;
    }
    // The section is turned back into text because its parser takes text; that parser also writes
    // the error.
    auto h = Platform::Ads::HouseAdSettings::Parse(house->dump(), error);
    if (!h) return std::nullopt;
    s.houseAds = *h;
    // All six known fields have been found by now, so any other size means extra ones. A new field
    // needs this number raised.
    if (doc.size() != 6) {
        error = "the text has unknown fields";
        return std::nullopt;
    }
    return s;
}

AdsSettings AdsSettings::Load() {
    // The asset loader logs what is wrong with the file; the defaults are used whole.
    return Platform::Assets::Load<AdsSettings>(asset).value_or(AdsSettings{});
}

}  // namespace Racer
