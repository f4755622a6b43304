#include "economy/Analytics.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace Racer {

Analytics& Analytics::Current() {
    return Platform::World::Current().Get<Analytics>();
}

void Analytics::SendEvent(const std::string& name, const Parameters& parameters) {
    const Analytics& a = Current();
    if (a.sendEvent) {
        a.sendEvent(name, parameters);
        return;
    }
    std::string line = "[LUMEN] " + name;
    for (const auto& [k, v] : parameters) line += " " + k + "=" + v;
    Platform::Log::Info(line);
}

}  // namespace Racer
