/*
 * Turns the text of the tuning asset into a Coefficients value. Load asks Platform::Assets for the
 * file, Parse fills a fresh object field by field as the Layout table directs, and Check then
 * limits each value to its range. A structural fault rejects the whole file, whereas a value that
 * is merely out of range costs only that field.
 */
#include "economy/Coefficients.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/json/Headings.h"
#include "platform/json/Json.h"
#include "platform/runtime/Log.h"

namespace Racer {

namespace {

// Pairs a JSON name with a pointer to member, so one reader can store into whichever field the
// table names.
struct FieldSpec {
    const char* name;
    float Coefficients::*member;
};
struct Heading {
    const char* name;
    std::vector<FieldSpec> fields;
};

// A field added to Coefficients needs an entry here to be read from the file, and a line in Check
// to be limited.
const std::vector<Heading>& Layout() {
    static const std::vector<Heading> layout = {
        {"Income", {{"costSurplus", &Coefficients::costSurplus}, {"playerIncome", &Coefficients::playerIncome}}},
        {"Buy Parts",
         {{"earlyPhasePayoffTime", &Coefficients::earlyPhasePayoffTime},
          {"midPhasePayoffTime", &Coefficients::midPhasePayoffTime},
          {"midPayoffIncrease", &Coefficients::midPayoffIncrease},
          {"groupFactor", &Coefficients::groupFactor}}},
        {"Car Speed", {{"velocityFactor", &Coefficients::velocityFactor}, {"maxTapBoost", &Coefficients::maxTapBoost}}},
    };
    return layout;
}

}  // namespace

std::optional<Coefficients> Coefficients::Parse(std::string_view text, std::string& error) {
    Platform::Json::Document doc;
    if (!Platform::Json::Parse(text, doc, error)) return std::nullopt;
    if (!doc.is_object()) {
        error = "the text is not an object";
        return std::nullopt;
    }
    Coefficients c;
    // Writes straight into c, which may be partly filled when a later field fails; Parse then
    // returns nothing, so that mixture never gets out.
    const auto read = [&c](const Heading& h, const FieldSpec& f, const Platform::Json::Document* v, std::string& e) {
        if (!v) {
            e = std::string("field \"") + h.name + "." + f.name + "\" is missing";
            return false;
        }
        if (!v->is_number()) {
            e = std::string("field \"") + h.name + "." + f.name + "\" is not a number";
            return false;
        }
        const float x = v->get<float>();
        // Zero is refused along with negatives and non-finite values. A costSurplus of 0 therefore
        // fails the file, while 0.1 passes here and is left to Check, whose lower bound is 0.5.
        if (!std::isfinite(x) || x <= 0) {
            e = std::string("field \"") + h.name + "." + f.name + "\" is not a positive number";
            return false;
        }
        c.*(f.member) = x;
        return true;
    };
    if (!Platform::Json::ReadHeadings(doc, Layout(), read, error)) return std::nullopt;
    return c;
}

void Coefficients::Check(Platform::AssetCheck& check) {
    // A default-built object supplies the fallbacks, so they stay equal to the initialisers in the
    // header.
    const Coefficients d;
    check.Range("Income.costSurplus", costSurplus, 0.5f, 10, d.costSurplus);
    check.Range("Income.playerIncome", playerIncome, 1, 3, d.playerIncome);
    check.Range("Buy Parts.earlyPhasePayoffTime", earlyPhasePayoffTime, 0.5f, 600, d.earlyPhasePayoffTime);
    check.Range("Buy Parts.midPhasePayoffTime", midPhasePayoffTime, 0.5f, 600, d.midPhasePayoffTime);
    check.Range("Buy Parts.midPayoffIncrease", midPayoffIncrease, 1, 1.5f, d.midPayoffIncrease);
    check.Range("Buy Parts.groupFactor", groupFactor, 1, 2, d.groupFactor);
    check.Range("Car Speed.velocityFactor", velocityFactor, 1, 1.5f, d.velocityFactor);
    check.Range("Car Speed.maxTapBoost", maxTapBoost, 1, 10, d.maxTapBoost);
}

Coefficients Coefficients::Load() {
    if (auto c = Platform::Assets::Load<Coefficients>(kFile)) return *c;
    Platform::Log::Error(std::string("Coefficients: ") + kFile + " cannot be used; using the built-in defaults");
    return {};
}

}  // namespace Racer
