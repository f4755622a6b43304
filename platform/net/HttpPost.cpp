/*
 * Checks an address, then sends one POST to it from a thread of its own. The constructor either
 * refuses the address and finishes at once without a thread, or starts the thread, which fills in
 * the shared result and then sets the done flag. That flag is the only synchronisation, so the
 * result may be read only after done() has returned true. Destruction joins the thread.
 */
#include "platform/net/HttpPost.h"

#include <httplib.h>
// TLS through OpenSSL (the build takes the library's own defines); the peer's certificate is
// checked against the system's store.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "cpp-httplib must be built with OpenSSL"
#endif

#include <algorithm>
#include <cctype>

namespace Platform::Net {
namespace {

struct Address {
    std::string scheme, host;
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
        // Five digits at most keep stoi from overflowing; 99999 still passes here and is caught by
        // the range check below.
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

HttpPost::HttpPost(const std::string& address, const std::string& path, const std::string& contentType,
                   std::string body, float timeoutSeconds)
    : state_(std::make_shared<State>()) {
    std::string why;
    if (!Allowed(address, &why)) {
        state_->result.error = "refused " + address + ": " + why;
        // A refusal looks like any finished request to a caller that polls: done, status 0 and the
        // reason in the error.
        state_->done.store(true, std::memory_order_release);
        return;
    }
    // The thread owns copies of everything it reads; the state is shared with this object.
    thread_ = std::thread([state = state_, address, path, contentType, body = std::move(body), timeoutSeconds] {
        // An exception that left the thread function would end the process, so it becomes the
        // result's error.
        try {
            httplib::Client client(address);
            if (address.rfind("https", 0) == 0) client.enable_server_certificate_verification(true);
            const auto seconds = static_cast<time_t>(timeoutSeconds);
            // The fraction goes in as microseconds: 2.5 seconds gives 2 and 500000. Connecting,
            // reading and writing each get this limit separately.
            const auto micros = static_cast<time_t>((timeoutSeconds - static_cast<float>(seconds)) * 1e6f);
            client.set_connection_timeout(seconds, micros);
            client.set_read_timeout(seconds, micros);
            client.set_write_timeout(seconds, micros);
            auto response = client.Post(path, body, contentType);
            if (response)
                state->result.status = response->status;
            else
                state->result.error = httplib::to_string(response.error());
        } catch (const std::exception& e) {
            state->result.error = e.what();
        }
        // The release store comes after the last write to the result and pairs with the acquire
        // load in done(), so a reader that sees true also sees the whole result.
        state->done.store(true, std::memory_order_release);
    });
}

HttpPost::~HttpPost() {
    // Destroying a joinable std::thread would terminate the process. A refused request has no
    // thread to join.
    if (thread_.joinable()) thread_.join();
}

}  // namespace Platform::Net
