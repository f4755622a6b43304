#include "platform/haptics/VibrationApi.h"

#include <emscripten.h>

namespace Platform {

bool VibrationApi::Rumble(int durationMs, float strength) {
    if (durationMs <= 0 || !(strength > 0)) return false;
    return EM_ASM_INT(
               {
                   if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return 0;
                   try {
                       return navigator.vibrate($0) ? 1 : 0;
                   } catch (e) {
                       return 0;
                   }
               },
               durationMs) != 0;
}

}  // namespace Platform
