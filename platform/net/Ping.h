#pragma once
// An ICMP echo request to an IPv4 address, answered in the platform's background and read by
// polling from the main thread: making one never waits for the network.
//
//   auto ping = Platform::Ping::Create("127.0.0.1");
//   ... every frame: if (ping->time() > 0) the host answered after ping->time() ms.
//
// The round trip is kept in fractional milliseconds: a loopback reply takes well under one, and
// whole milliseconds would read 0, which callers take for "no reply yet".
#include <functional>
#include <memory>
#include <string>

namespace Platform::Net {

class Ping {
public:
    using Factory = std::function<std::unique_ptr<Ping>(const std::string& address)>;

    virtual ~Ping() = default;
    // The round trip in milliseconds once the reply has come; -1 until then, and for good when
    // the request could not be sent or was given up.
    virtual float time() const = 0;
    // A reply came, or the request ended without one.
    virtual bool isDone() const = 0;

    // A new request to `address` (dotted IPv4) from the current world's pinger: the machine's
    // ICMP echo unless a test replaced it. Destroying the request abandons it.
    static std::unique_ptr<Ping> Create(const std::string& address);
    // Replaces the current world's pinger; an empty factory restores the ICMP one.
    static void SetFactory(Factory factory);
};

}  // namespace Platform::Net
