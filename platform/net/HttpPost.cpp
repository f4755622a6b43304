#include "platform/net/HttpPost.h"

#include <httplib.h>
// TLS through OpenSSL (the build takes the library's own defines); the peer's certificate is
// checked against the system's store.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "cpp-httplib must be built with OpenSSL"
#endif

namespace Platform::Net {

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
