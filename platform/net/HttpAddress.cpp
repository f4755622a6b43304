/*
 * Splits an address into scheme, host and port, then applies the sending rule to the pieces. Both
 * HttpPost constructors ask this before starting a request, and a refusal carries its reason back
 * to them.
 */
#include "platform/net/HttpPost.h"

// Which addresses the revenue post sends to, on every target (the desktop's client and the
// browser's fetch keep one rule).
#include <algorithm>
#include <cctype>

namespace Platform::Net {
namespace {

struct Address {
    std::string scheme, host;
    // Stays 0 when the address names no port.
    int port = 0;
};

bool ParseAddress(const std::string& address, Address& out, std::string& why) {
    const auto sep = address.find("://");
    if (sep == std::string::npos) {
        why = "no scheme in the address";
        return false;
    }
    out.scheme = address.substr(0, sep);
    std::string rest = address.substr(sep + 3);
    if (rest.empty() || rest.find_first_of("/?#@ \t\r\n") != std::string::npos) {
        why = "the address must be scheme://host[:port] and nothing else";
        return false;
    }
    const auto colon = rest.rfind(':');
    if (colon != std::string::npos) {
        const std::string port = rest.substr(colon + 1);
        // Five digits at most keeps stoi from overflowing; "99999" passes here and fails the range
        // check below.
        if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), ::isdigit)) {
            why = "bad port";
            return false;
        }
        out.port = std::stoi(port);
        if (out.port <= 0 || out.port > 65535) {
            why = "bad port";
            return false;
        }
        rest = rest.substr(0, colon);
    }
    out.host = rest;
    if (out.host.empty()) {
        why = "no host";
        return false;
    }
    return true;
}

}  // namespace

bool HttpPost::Allowed(const std::string& address, std::string* why) {
    Address a;
    std::string reason;
    bool ok = ParseAddress(address, a, reason);
    if (ok && a.scheme != "https" && !(a.scheme == "http" && a.host == "127.0.0.1")) {
        ok = false;
        reason = "only https, or plain http to 127.0.0.1, is sent";
    }
    if (!ok && why) *why = reason;
    return ok;
}

}  // namespace Platform::Net
