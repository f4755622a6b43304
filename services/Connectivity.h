#pragma once
// A rough status of whether the network is reachable: the checker pings one address, marks the
// device connected on a reply and unavailable when none comes within a second. Adverts and
// analytics read the status ("connection" of the advert events); nothing waits for it.
//
// The cycle: ping; a reply within 1 s marks Connected and the next ping goes out 1 s after
// the reply; no reply within 1 s marks Unavailable and pings again at once. While a ping is in
// flight the status keeps its last value. The ping itself is answered in the platform's
// background and only polled here, once a frame.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/Ping.h"
#include "platform/runtime/Behaviour.h"
#include "utility/scheduling/TimedBool.h"

namespace Racer {

class Connectivity : public Platform::Behaviour {
public:
    enum class Status : std::int32_t { Unavailable = 0, Connected = 1 };

    // Seconds without a reply after which the device counts as offline.
    static constexpr float timeLimit = 1;
    // Seconds from a reply to the next ping.
    static constexpr float checkPeriod = 1;

    // The current world's status, readable by anyone; Unavailable until a checker has had a
    // reply (and with no world at all).
    static Status status();

    // The address pinged (dotted IPv4), a setting.
    std::string IP = "127.0.0.1";
    Utility::Scheduling::TimedBool shouldCheckConnection;
    std::unique_ptr<Platform::Net::Ping> ping;
    // Seconds waited for the current ping.
    float timeout = 0;

    // Abandons the ping in flight and sends a new one.
    void Ping();

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    static void SetStatus(Status s);
};

}  // namespace Racer
