#pragma once
// What the economy needs of the analytics starter: sending a named event with parameters.
// The scene connects the world's sink to the analytics client; unconnected, events are
// logged only.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Racer {

struct Analytics {
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    std::function<void(const std::string& name, const Parameters& parameters)> sendEvent;

    static Analytics& Current();
    static void SendEvent(const std::string& name, const Parameters& parameters);
};

}  // namespace Racer
