#pragma once
// The settings of the services that are not the adverts' ("Services.json" in the asset folder):
//
//   { "Connectivity": { "IP": "127.0.0.1" },
//     "Rating": { "applicationId": "com.blueprintracer.game", "appStoreId": "0" } }
//
// `IP` is the address the connectivity check pings. The repository ships the machine's own
// loopback address so development machines and CI never send a packet out; a release build
// points it at a reliably reachable public host (a public DNS resolver). `applicationId` is the
// game's store identifier (letters, digits, '.' and '_'), `appStoreId` the other store's
// numeric one; both go into the rating prompt's store links, so nothing else may be in them.
//
// Read strictly, like the other assets: every heading and field must be there and usable, and
// nothing else; otherwise the loader logs the reason and the defaults below are used whole.
#include <optional>
#include <string>
#include <string_view>

namespace Racer {

struct ServiceSettings {
    std::string pingAddress = "127.0.0.1";
    std::string applicationId = "com.blueprintracer.game";
    std::string appStoreId = "0";

    static constexpr const char* file = "Services.json";

    // From the asset folder's file; the defaults when it cannot be used.
    static ServiceSettings Load();
    // For the asset loader: none, with the reason, when the text does not fit.
    static std::optional<ServiceSettings> Parse(std::string_view text, std::string& error);

    static bool IsIPv4(const std::string& s);
    static bool IsApplicationId(const std::string& s);
    static bool IsNumericId(const std::string& s);

    friend bool operator==(const ServiceSettings&, const ServiceSettings&) = default;
};

}  // namespace Racer
