#pragma once
// Settings of the house-advert SDK, read from the "houseAds" object of the adverts asset:
//
//   { "initDelay": 0.2, "loadDelay": 1.5, "advertLength": 5, "revenuePerImpression": 0.002,
//     "loadFailureRate": 0, "networkName": "House", "countryCode": "ZZ",
//     "title": "...", "tagline": "...", "autoClose": false, "seed": 1,
//     "faults": { "displayFailureRate": 0, "duplicateEvents": false, "lateEventDelay": 0,
//                 "reorderEvents": false } }
//
// Reading is strict: every field there, of its type and in its range, and nothing else. The
// faults are for tests and soak runs: they make the SDK misbehave the way outside SDKs do.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Ads {

struct HouseAdSettings {
    float initDelay = 0.2f;               // seconds of game time until the SDK reports ready
    float loadDelay = 1.5f;               // seconds of game time a load takes
    float advertLength = 5;               // seconds before an advert can be closed (its countdown)
    double revenuePerImpression = 0.002;  // US dollars paid per shown advert
    float loadFailureRate = 0;            // 0..1, chance that a load fails
    std::string networkName = "House";
    std::string countryCode = "ZZ";
    std::string title = "Blueprint Racer";
    std::string tagline = "Merge parts. Build the car. Win the race.";
    // The advert closes by itself once its countdown is over; unattended runs (headless,
    // offscreen) always do.
    bool autoClose = false;
    std::uint32_t seed = 1;  // the SDK's own random draws (failures), never the game's generator

    struct Faults {
        float displayFailureRate = 0;  // 0..1, chance that a show fails
        bool duplicateEvents = false;  // every advert event is delivered twice
        float lateEventDelay = 0;      // seconds of game time an advert's events are held back
        bool reorderEvents = false;    // an advert's closing events come in reverse order
        bool any() const { return displayFailureRate > 0 || duplicateEvents || lateEventDelay > 0 || reorderEvents; }
    } faults;

    // From a JSON object's text; none, with the first problem, when it does not fit.
    static std::optional<HouseAdSettings> Parse(std::string_view objectText, std::string& error);
};

}  // namespace Platform::Ads
