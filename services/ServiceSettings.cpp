#include "services/ServiceSettings.h"

#include <arpa/inet.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "economy/Coefficients.h"
#include "platform/runtime/Log.h"

namespace Racer {

namespace {

// Reads one string field under `heading`; a bad value is logged and leaves `out` alone.
void ReadField(const nlohmann::json& doc, const char* heading, const char* name, std::string& out,
               const std::function<bool(const std::string&)>& valid, const std::string& source) {
    const auto h = doc.find(heading);
    if (h == doc.end() || !h->is_object()) {
        Platform::Log::Warning(source + ": heading \"" + heading + "\" is missing; " + name + " stays \"" + out + "\"");
        return;
    }
    const auto v = h->find(name);
    if (v == h->end() || !v->is_string() || !valid(v->get<std::string>())) {
        Platform::Log::Warning(source + ": " + heading + "." + name + " is missing or not usable; it stays \"" + out +
                               "\"");
        return;
    }
    out = v->get<std::string>();
}

}  // namespace

bool ServiceSettings::IsIPv4(const std::string& s) {
    in_addr a{};
    return ::inet_pton(AF_INET, s.c_str(), &a) == 1;
}

bool ServiceSettings::IsApplicationId(const std::string& s) {
    if (s.empty() || s.size() > 150) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_')) return false;
    return true;
}

bool ServiceSettings::IsNumericId(const std::string& s) {
    if (s.empty() || s.size() > 20) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

ServiceSettings ServiceSettings::Parse(std::string_view text, const std::string& source) {
    ServiceSettings s;
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Platform::Log::Error(source + ": not a JSON object; using the built-in service settings");
        return s;
    }
    ReadField(doc, "Connectivity", "IP", s.pingAddress, IsIPv4, source);
    ReadField(doc, "Rating", "applicationId", s.applicationId, IsApplicationId, source);
    ReadField(doc, "Rating", "appStoreId", s.appStoreId, IsNumericId, source);
    return s;
}

ServiceSettings ServiceSettings::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Platform::Log::Error("ServiceSettings: cannot read " + path + "; using the built-in service settings");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

ServiceSettings ServiceSettings::Load() {
    return LoadFile(AssetDirectory() + "/Services.json");
}

}  // namespace Racer
