#pragma once
// The tuning numbers of the balancing formulas, a data asset ("Coefficients.json" in the
// asset folder). The file groups the fields under their headings:
//
//   { "Income":    { "costSurplus": 1.05, "playerIncome": 1.4 },
//     "Buy Parts": { "earlyPhasePayoffTime": 5, "midPhasePayoffTime": 20,
//                    "midPayoffIncrease": 1.01, "groupFactor": 1.1 },
//     "Car Speed": { "velocityFactor": 1.1, "maxTapBoost": 2 } }
//
// Loading is strict: every heading and field must be there, as a positive finite number, and
// nothing else; otherwise the failure is logged and the defaults below are used whole, so a
// half-read asset never mixes with them. A readable asset then has each value range-checked
// (Check): a value outside its range takes that field's default, with a log line naming it.
#include <optional>
#include <string>
#include <string_view>

#include "platform/assets/AssetCheck.h"

namespace Racer {

struct Coefficients {
    // Income
    float costSurplus = 1.05f;
    float playerIncome = 1.4f;
    // Buy Parts
    float earlyPhasePayoffTime = 5;
    float midPhasePayoffTime = 20;
    float midPayoffIncrease = 1.01f;
    float groupFactor = 1.1f;
    // Car Speed
    float velocityFactor = 1.1f;
    float maxTapBoost = 2;

    static constexpr const char* kFile = "Coefficients.json";

    // From kFile in the asset folder (Platform::Assets); the defaults when it cannot be used.
    static Coefficients Load();
    // Parses the asset's text (the reader Platform::Assets::Load uses); none (with the reason)
    // when it does not fit.
    static std::optional<Coefficients> Parse(std::string_view text, std::string& error);

    // The ranges keep the game playable and its numbers finite: growth factors of at least 1 and
    // at most a few (a factor of 2^31 overflows every price at once), payoff times of seconds to
    // minutes.
    void Check(Platform::AssetCheck& check);

    friend bool operator==(const Coefficients&, const Coefficients&) = default;
};

}  // namespace Racer
