/*
 * Turns an address into a pollable request, made by the world's installed factory or else by its
 * shared ICMP socket. The ICMP kind only reads atomics in a record it shares with the socket's
 * worker, so polling takes no lock.
 */
#include "platform/net/Ping.h"

#include <arpa/inet.h>

#include "platform/net/PingSocket.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace Platform::Net {

namespace {

struct PingFactory {
    Ping::Factory factory;
};

class IcmpPing final : public Ping {
public:
    explicit IcmpPing(std::shared_ptr<PingSocket::Request> r) : request_(std::move(r)) {}
    // Only raises a flag: the worker may still hold the record, and drops it on a later pass.
    ~IcmpPing() override { request_->abandoned = true; }
    float time() const override { return request_->time; }
    bool isDone() const override { return request_->done; }

private:
    std::shared_ptr<PingSocket::Request> request_;
};

}  // namespace

std::unique_ptr<Ping> Ping::Create(const std::string& address) {
    World& world = World::Current();
    if (const PingFactory* f = world.Find<PingFactory>(); f && f->factory) return f->factory(address);
    PingSocket& socket = world.Get<PingSocket>();
    in_addr parsed{};
    if (::inet_pton(AF_INET, address.c_str(), &parsed) != 1) {
        if (socket.FirstComplaintAbout(address))
            Log::Warning("Ping: \"" + address + "\" is not an IPv4 address; it never answers");
        auto r = std::make_shared<PingSocket::Request>();
        // Time stays at -1, so the caller sees a request that ended without a reply.
        r->done = true;
        return std::make_unique<IcmpPing>(std::move(r));
    }
    return std::make_unique<IcmpPing>(socket.Send(parsed.s_addr));
}

void Ping::SetFactory(Factory factory) {
    World::Current().Get<PingFactory>().factory = std::move(factory);
}

}  // namespace Platform::Net
