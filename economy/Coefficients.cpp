#include "economy/Coefficients.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>
#include <vector>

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

std::string AssetDirectory() {
    if (const char* dir = std::getenv("BR_ASSET_DIR"); dir && *dir) return dir;
#ifdef BR_ASSET_DIR
    return BR_ASSET_DIR;
#else
    return "assets";
#endif
}

std::optional<Coefficients> Coefficients::Parse(std::string_view text, std::string& error) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "the text is not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "the text is not an object";
        return std::nullopt;
    }
    Coefficients c;
    for (const Heading& h : Layout()) {
        auto it = doc.find(h.name);
        if (it == doc.end() || !it->is_object()) {
            error = std::string("heading \"") + h.name + "\" is missing or not an object";
            return std::nullopt;
        }
        for (const FieldSpec& f : h.fields) {
            auto v = it->find(f.name);
            if (v == it->end()) {
                error = std::string("field \"") + h.name + "." + f.name + "\" is missing";
                return std::nullopt;
            }
            if (!v->is_number()) {
                error = std::string("field \"") + h.name + "." + f.name + "\" is not a number";
                return std::nullopt;
            }
            const float x = v->get<float>();
            if (!std::isfinite(x) || x <= 0) {
                error = std::string("field \"") + h.name + "." + f.name + "\" is not a positive number";
                return std::nullopt;
            }
            c.*(f.member) = x;
        }
        if (it->size() != h.fields.size()) {
            error = std::string("heading \"") + h.name + "\" has unknown fields";
            return std::nullopt;
        }
    }
    if (doc.size() != Layout().size()) {
        error = "the text has unknown headings";
        return std::nullopt;
    }
    return c;
}

Coefficients Coefficients::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Platform::Log::Error("Coefficients: cannot read " + path + "; using the built-in defaults");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (auto c = Parse(text.str(), error)) return *c;
    Platform::Log::Error("Coefficients: " + path + ": " + error + "; using the built-in defaults");
    return {};
}

Coefficients Coefficients::Load() {
    return LoadFile(AssetDirectory() + "/Coefficients.json");
}

}  // namespace Racer
