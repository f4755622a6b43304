#pragma once
// Marks a scene object as a development aid: it is kept only in debug builds and destroyed in
// release builds on creation. A build is a debug build when its version name
// (Platform::Application::version()) contains "debug"; CMake's BR_DEBUG_BUILD option (on by
// default for the Debug build type) gives the name that suffix.
#include <string>
#include <string_view>

#include "platform/runtime/Application.h"
#include "platform/runtime/Behaviour.h"
#include "utility/scheduling/ExecutionOrder.h"

namespace Racer {

class DebugElement : public Platform::Behaviour {
public:
    // First of all, so no other component of a release build's element wakes up.
    static constexpr int executionOrder = ExecutionOrder::DebugElement;

    // The version name the verdict is taken from: the running build's (scene data may name
    // another, as a test does).
    std::string versionName = Platform::Application::version();

    // Whether a build of this version name keeps its debug elements.
    static bool KeepsElements(std::string_view versionName);

    // Enables the element when `ret`; otherwise disables it and destroys its scene object
    // (deactivated at once, so nothing on it runs again before the destruction).
    void Retain(bool ret);

    void Awake() override;
};

}  // namespace Racer
