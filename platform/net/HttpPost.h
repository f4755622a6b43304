#pragma once
// One HTTP POST sent on a background thread and polled from the main thread: start it, then
// look at done() once per frame. The response body is not kept.
//
// The address is "https://host[:port]" (TLS, the peer's certificate checked against the
// system's authorities) or "http://127.0.0.1[:port]" (plain, for the local test server only);
// any other address is refused before anything is sent, and the request reports done with an
// error.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace Platform::Net {

struct HttpResult {
    int status = 0;     // HTTP status; 0 when no response came
    std::string error;  // empty when a response came
};

class HttpPost {
public:
    // Starts the request at once.
    HttpPost(const std::string& address, const std::string& path, const std::string& contentType, std::string body,
             float timeoutSeconds = 5);
    // Waits for the background thread; the request gives up on its own after its timeout.
    ~HttpPost();
    HttpPost(const HttpPost&) = delete;
    HttpPost& operator=(const HttpPost&) = delete;

    bool done() const { return state_->done.load(std::memory_order_acquire); }
    // Valid once done.
    const HttpResult& result() const { return state_->result; }

    // Whether `address` is one this client sends to (see above); the reason when not.
    static bool Allowed(const std::string& address, std::string* why = nullptr);

private:
    struct State {
        std::atomic<bool> done{false};
        HttpResult result;
    };
    std::shared_ptr<State> state_;
    std::thread thread_;
};

}  // namespace Platform::Net
