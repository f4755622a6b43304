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
// numeric one; both go into the rating prompt's store links.
//
// A field that is missing or does not fit keeps its default, with a log line naming it; a file
// that cannot be read or parsed gives all the defaults.
#include <string>
#include <string_view>

namespace Racer {

struct ServiceSettings {
    std::string pingAddress = "127.0.0.1";
    std::string applicationId = "com.blueprintracer.game";
    std::string appStoreId = "0";

    static ServiceSettings Load();
    static ServiceSettings LoadFile(const std::string& path);
    // `source` names the text in log lines.
    static ServiceSettings Parse(std::string_view text, const std::string& source);

    static bool IsIPv4(const std::string& s);
    static bool IsApplicationId(const std::string& s);
    static bool IsNumericId(const std::string& s);

    friend bool operator==(const ServiceSettings&, const ServiceSettings&) = default;
};

}  // namespace Racer
