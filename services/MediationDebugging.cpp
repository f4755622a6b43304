/*
 * Hands the request to the current advert SDK, or logs a warning when there is none.
 */
#include "services/MediationDebugging.h"

#include "platform/ads/AdSdk.h"
#include "platform/runtime/Log.h"

namespace Racer {

void MediationDebugging::ShowMediationDebugger() {
    if (Platform::Ads::AdSdk* sdk = Platform::Ads::CurrentSdk())
        sdk->ShowMediationDebugger();
    else
        Platform::Log::Warning("[LUMEN] No advert SDK to debug", this);
}

}  // namespace Racer
