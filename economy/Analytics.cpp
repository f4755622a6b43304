/*
 * Hands an event to the linked analytics client; with none linked, logs its name and leaves out
 * the arguments.
 */
#include "economy/Analytics.h"

#include "platform/runtime/Log.h"

namespace Racer::Analytics {

void SendEvent(const std::string& name, const AnalyticsArgs& args) {
    if (WorkshopServices::Current().analytics) {
        WorkshopServices::Send(name, args);
        return;
    }
    Platform::Log::Info("[LUMEN] " + name + " (no analytics client linked)");
}

}  // namespace Racer::Analytics
