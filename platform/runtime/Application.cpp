/*
 * Answers questions about the running program from process-wide state: a data path held in one
 * function-local string, build-time constants, and the current World if there is one. Playing and
 * quitting both go through World::TryCurrent, so they work with no World running. Opening a link
 * is handed to SDL.
 */
#include "platform/runtime/Application.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/runtime/World.h"

namespace Platform {
namespace {
std::string& DataPath() {
    // Runs once, at the first get or set. An empty environment variable counts as unset, so the
    // next choice is tried.
    static std::string p = [] {
#ifdef __EMSCRIPTEN__
        // The page mounts IndexedDB here before the game starts (web/page.js).
        return std::string("/save");
#endif
        if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/blueprint-racer";
        if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/blueprint-racer";
        return std::string("./blueprint-racer-data");
    }();
    return p;
}
}  // namespace

const std::string& Application::persistentDataPath() {
    return DataPath();
}
// References handed out earlier by persistentDataPath see the new value, since they refer to this
// same string.
void Application::SetPersistentDataPath(std::string path) {
    DataPath() = std::move(path);
}
bool Application::isBrowser() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}
bool Application::isPlaying() {
    return World::TryCurrent() != nullptr;
}
const std::string& Application::identifier() {
    static const std::string id = "com.blueprintracer.game";
    return id;
}
const std::string& Application::version() {
    // Set by the build: "-debug" on the end for a debug build (CMake's BR_DEBUG_BUILD).
#ifdef BR_VERSION_NAME
    static const std::string v = BR_VERSION_NAME;
#else
    static const std::string v = "0.9.44";
#endif
    return v;
}
void Application::Quit() {
    if (auto* w = World::TryCurrent()) w->RequestQuit();
}

// On success `error` keeps its old content.
bool Application::OpenURL(const std::string& url, std::string* error) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    if (error) *error = SDL_GetError();
    return false;
}

}  // namespace Platform
