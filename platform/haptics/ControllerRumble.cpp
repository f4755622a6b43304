/*
 * Each request first makes sure a controller with motors is open, then drives both motors at one
 * level. Opening, reusing and letting go of the controller all happen in that search, so the
 * handle is either null or one this object must close.
 */
#include "platform/haptics/ControllerRumble.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/runtime/Log.h"

namespace Platform {

ControllerRumble::~ControllerRumble() {
    // The handle goes first, while the subsystem it came from is still running.
    Close();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void ControllerRumble::Close() {
    if (controller_) SDL_GameControllerClose(controller_);
    controller_ = nullptr;
}

bool ControllerRumble::Find() {
    if (failed_) return false;
    if (!started_) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            // A failed start is final for this object: later requests return at once without
            // another warning.
            failed_ = true;
            Log::Warning(std::string("Haptics: game controllers are not available: ") + SDL_GetError());
            return false;
        }
        started_ = true;
    }
    if (controller_ && SDL_GameControllerGetAttached(controller_)) return true;
    Close();
    const auto now = std::chrono::steady_clock::now();
    // lastScan_ means nothing until scanned_ is set, so the first search is never held back.
    if (scanned_ && now - lastScan_ < rescanDelay) return false;
    scanned_ = true;
    lastScan_ = now;
    // Without a window nobody pumps events, and the device list only changes when they are.
    SDL_GameControllerUpdate();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (!c) continue;
        if (SDL_GameControllerHasRumble(c)) {
            controller_ = c;
            const char* name = SDL_GameControllerName(c);
            Log::Info(std::string("Haptics: buzzing through ") + (name ? name : "a game controller"));
            return true;
        }
        SDL_GameControllerClose(c);
    }
    return false;
}

bool ControllerRumble::Rumble(int durationMs, float strength) {
    if (!Find()) return false;
    // The cast truncates: 0.5 gives 32767 and 1 gives 65535.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xffff);
    // Both motors: the low one carries the weight, the high one the click of a short tap.
    return SDL_GameControllerRumble(controller_, level, level, static_cast<Uint32>(durationMs)) == 0;
}

}  // namespace Platform
