/*
 * Turns the settings text into a ServiceSettings, or into a reason why it cannot be used. Layout
 * lists each field with its member, its check and the wording for errors; Parse hands that table
 * to ReadHeadings together with a callback that checks and stores one field. A single bad field
 * rejects the whole text, so Load returns either a complete set from the file or the built-in
 * defaults, not a mix.
 */
#include "services/ServiceSettings.h"

#include <arpa/inet.h>

#include <cctype>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/json/Headings.h"
#include "platform/runtime/Log.h"

namespace Racer {

namespace {

// A new setting needs a member in ServiceSettings and a row in Layout; the member pointer lets one
// callback fill them all.
struct FieldSpec {
    const char* name;
    std::string ServiceSettings::*member;
    bool (*valid)(const std::string&);
    const char* expected;
};
struct Heading {
    const char* name;
    std::vector<FieldSpec> fields;
};

const std::vector<Heading>& Layout() {
    static const std::vector<Heading> layout = {
        {"Connectivity", {{"IP", &ServiceSettings::pingAddress, ServiceSettings::IsIPv4, "a dotted IPv4 address"}}},
        {"Rating",
         {{"applicationId", &ServiceSettings::applicationId, ServiceSettings::IsApplicationId,
           "letters, digits, '.' and '_'"},
          {"appStoreId", &ServiceSettings::appStoreId, ServiceSettings::IsNumericId, "digits"}}},
    };
    return layout;
}

}  // namespace

bool ServiceSettings::IsIPv4(const std::string& s) {
    in_addr a{};
    // inet_pton wants all four decimal parts, so "127.1" and host names fail.
    return ::inet_pton(AF_INET, s.c_str(), &a) == 1;
}

bool ServiceSettings::IsApplicationId(const std::string& s) {
    if (s.empty() || s.size() > 150) return false;
    // The cast matters: isalnum is undefined for negative values, which a plain char can hold for
    // bytes above 127.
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

std::optional<ServiceSettings> ServiceSettings::Parse(std::string_view text, std::string& error) {
    // With exceptions off, a syntax error comes back as a discarded value instead of a throw.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "the text is not a JSON object";
        return std::nullopt;
    }
    ServiceSettings s;
    const auto read = [&s](const Heading& h, const FieldSpec& f, const Platform::Json::Document* v, std::string& e) {
        if (!v || !v->is_string() || !f.valid(v->get<std::string>())) {
            e = std::string("field \"") + h.name + "." + f.name + "\" is missing or not " + f.expected;
            return false;
        }
        s.*(f.member) = v->get<std::string>();
        return true;
    };
    if (!Platform::Json::ReadHeadings(doc, Layout(), read, error)) return std::nullopt;
    return s;
}

ServiceSettings ServiceSettings::Load() {
    // The loader has logged why a file cannot be used, naming it.
    if (auto s = Platform::Assets::Load<ServiceSettings>(file)) return *s;
    Platform::Log::Warning(std::string(file) + ": using the built-in service settings");
    return {};
}

}  // namespace Racer
