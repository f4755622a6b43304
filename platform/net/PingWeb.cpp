// The connectivity check in the browser. A page cannot send ICMP; what it can know is whether
// the browser believes it is online (navigator.onLine) and whether a request to the page's own
// server comes back. So a "ping" here, whatever address it names, is a request for the page's
// small manifest that bypasses the cache: its round trip is the reply time, and an offline
// browser or a failed request is no reply. Never a made-up "connected".
#include <emscripten.h>

#include <atomic>
#include <functional>
#include <memory>

#include "platform/net/Ping.h"
#include "platform/runtime/World.h"

namespace Platform::Net {
namespace {

struct PingFactory {
    Ping::Factory factory;
};

struct Reply {
    std::atomic<float> time{-1};
    std::atomic<bool> done{false};
};
using Ending = std::function<void(double ms)>;

class PageRequest final : public Ping {
public:
    PageRequest();
    float time() const override { return reply_->time; }
    bool isDone() const override { return reply_->done; }

private:
    std::shared_ptr<Reply> reply_ = std::make_shared<Reply>();
};

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void br_ping_done(void* ending, double ms) {
    auto* e = static_cast<Ending*>(ending);
    (*e)(ms);
    delete e;
}

// clang-format off
EM_JS(void, br_ping_start, (void* ending, int timeoutMs), {
    const done = ms => Module._br_ping_done(ending, ms);
    if (typeof navigator !== "undefined" && navigator.onLine === false) {
        setTimeout(() => done(-1), 0);
        return;
    }
    let controller = null;
    try {
        controller = new AbortController();
    } catch (e) {
    }
    const timer = setTimeout(() => controller && controller.abort(), timeoutMs);
    const start = performance.now();
    fetch("manifest.webmanifest", {cache : "no-store", signal : controller ? controller.signal : undefined})
        .then(r => r.text().then(() => r.ok))
        .then(ok => {
            clearTimeout(timer);
            done(ok ? Math.max(0.001, performance.now() - start) : -1);
        })
        .catch(() => {
            clearTimeout(timer);
            done(-1);
        });
    // clang-format on
});

namespace {
PageRequest::PageRequest() {
    auto* ending = new Ending([reply = reply_](double ms) {
        reply->time = static_cast<float>(ms);
        reply->done = true;
    });
    br_ping_start(ending, 4000);
}
}  // namespace

std::unique_ptr<Ping> Ping::Create(const std::string& address) {
    World& world = World::Current();
    if (const PingFactory* f = world.Find<PingFactory>(); f && f->factory) return f->factory(address);
    return std::make_unique<PageRequest>();
}

void Ping::SetFactory(Factory factory) {
    World::Current().Get<PingFactory>().factory = std::move(factory);
}

}  // namespace Platform::Net
