/*
 * Runs a line of JavaScript in the browser to vibrate the device, turning each way it can fail
 * into a plain false.
 */
#include <emscripten.h>

#include "platform/haptics/VibrationApi.h"

namespace Platform {

bool VibrationApi::Rumble(int durationMs, float strength) {
    if (durationMs <= 0 || !(strength > 0)) return false;
    // clang-format off
    return EM_ASM_INT(
               {
                   if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return 0;
                   try {
                       // The browser may refuse by returning false, which becomes 0 here. $0 is
                       // durationMs.
                       return navigator.vibrate($0) ? 1 : 0;
                   } catch (e) {
                       return 0;
                   }
               },
               durationMs) != 0;
    // clang-format on
}

}  // namespace Platform
