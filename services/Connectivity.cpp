#include "services/Connectivity.h"

#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "services/LumenAnalytics.h"

namespace Racer {

namespace {
// The status belongs to the world, so a test's fresh world starts offline.
struct ConnectivityStatus {
    Connectivity::Status value = Connectivity::Status::Unavailable;
    bool told = false;  // analytics has heard the value
};
}  // namespace

Connectivity::Status Connectivity::status() {
    Platform::World* world = Platform::World::TryCurrent();
    if (!world) return Status::Unavailable;
    const ConnectivityStatus* s = world->Find<ConnectivityStatus>();
    return s ? s->value : Status::Unavailable;
}

void Connectivity::SetStatus(Status s) {
    ConnectivityStatus& current = Platform::World::Current().Get<ConnectivityStatus>();
    if (current.value == s && current.told) return;
    current.value = s;
    current.told = true;
    // The advert events carry it as "connection".
    LumenAnalytics::SetConnection(static_cast<int>(s));
}

void Connectivity::Awake() {
    SetStatus(Status::Unavailable);
    // True for good, so the first reply sends the next ping at once.
    shouldCheckConnection = Utility::Scheduling::TimedBool(true);
    Ping();
}

void Connectivity::Ping() {
    ping.reset();
    ping = Platform::Net::Ping::Create(IP);
    timeout = 0;
}

void Connectivity::Update() {
    // A reply reading 0 ms counts as none.
    if (!ping || ping->time() <= 0) {
        timeout += Platform::Time::deltaTime();
        if (timeout > timeLimit) {
            SetStatus(Status::Unavailable);
            Ping();
        }
        return;
    }
    SetStatus(Status::Connected);
    if (shouldCheckConnection.OnUpdate()) {
        Ping();
        shouldCheckConnection = Utility::Scheduling::For(false, checkPeriod);
    }
}

void Connectivity::OnApplicationPause(bool paused) {
    if (paused) return;
    shouldCheckConnection = Utility::Scheduling::TimedBool(true);
    Ping();
}

}  // namespace Racer
