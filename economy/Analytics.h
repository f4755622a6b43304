#pragma once
// The economy's way to analytics: through the workshop's linked analytics client; unlinked,
// the event is only logged.
#include <string>

#include "services/WorkshopServices.h"

namespace Racer::Analytics {

void SendEvent(const std::string& name, const AnalyticsArgs& args);

}  // namespace Racer::Analytics
