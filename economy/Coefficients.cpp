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

struct FieldSpec {
    const char* name;
    float Coefficients::*member;
};
struct Heading {
    const char* name;
    std::vector<FieldSpec> fields;
};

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

Coefficients Coefficients::Load() {
    if (auto c = Platform::Assets::Load<Coefficients>(kFile)) return *c;
    Platform::Log::Error(std::string("Coefficients: ") + kFile + " cannot be used; using the built-in defaults");
    return {};
}

}  // namespace Racer
