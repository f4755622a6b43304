// The revenue post in the browser: the page's fetch, under the same address rule as the desktop
// (HttpAddress.cpp). A post to another origin is a CORS request: the server must answer its
// preflight (Access-Control-Allow-Origin, -Methods: POST, -Headers: Content-Type), or the
// browser reports a network error and the post ends with it. No thread: the fetch's promise
// ends the request, and done() is polled as on the desktop.
#include <emscripten.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/net/HttpPost.h"

namespace Platform::Net {
namespace {
// What the fetch calls when it ends: the status (0 without a response) and the error text (empty
// with a response). It owns the request's state until then.
using Ending = std::function<void(int status, const char* error)>;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void br_http_post_done(void* ending, int status, const char* error) {
    auto* e = static_cast<Ending*>(ending);
    (*e)(status, error);
    delete e;
}

// clang-format off
EM_JS(void, br_http_post_start,
      (void* ending, const char* url, const char* contentType, const char* body, int bodyLength, int timeoutMs), {
          const done = (status, error) => {
              const text = allocateUTF8(error);
              Module._br_http_post_done(ending, status, text);
              if (text) _free(text);
          };
          let controller = null;
          try {
              controller = new AbortController();
          } catch (e) {
          }
          const timer = setTimeout(() => controller && controller.abort(), timeoutMs);
          fetch(UTF8ToString(url), {
              method : "POST",
              mode : "cors",
              credentials : "omit",
              cache : "no-store",
              headers : {"Content-Type" : UTF8ToString(contentType)},
              body : HEAPU8.slice(body, body + bodyLength),
              signal : controller ? controller.signal : undefined
          })
              .then(response => {
                  clearTimeout(timer);
                  done(response.status, "");
              })
              .catch(e => {
                  clearTimeout(timer);
                  done(0, e && e.name === "AbortError" ? "timed out" : String(e && e.message ? e.message : e));
              });
          // clang-format on
      });

HttpPost::HttpPost(const std::string& address, const std::string& path, const std::string& contentType,
                   std::string body, float timeoutSeconds)
    : state_(std::make_shared<State>()) {
    std::string why;
    if (!Allowed(address, &why)) {
        state_->result.error = "refused " + address + ": " + why;
        state_->done.store(true, std::memory_order_release);
        return;
    }
    // The fetch keeps the state alive until it ends, whether or not this object is still there.
    auto* holder = new Ending([state = state_](int status, const char* error) {
        state->result.status = status;
        state->result.error = error ? error : "";
        if (state->result.error.empty() && status == 0) state->result.error = "no response";
        state->done.store(true, std::memory_order_release);
    });
    const std::string url = address + path;
    br_http_post_start(holder, url.c_str(), contentType.c_str(), body.data(), static_cast<int>(body.size()),
                       static_cast<int>(timeoutSeconds * 1000));
}

HttpPost::~HttpPost() = default;

}  // namespace Platform::Net
