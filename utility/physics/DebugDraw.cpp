#include "utility/physics/DebugDraw.h"

namespace Racer {

namespace Utility::Experimental::Physics {

namespace {
// Per thread: worlds stepped on other threads (the race simulator) cast and draw too.
std::vector<DebugLine>& Store() {
    static thread_local std::vector<DebugLine> lines;
    return lines;
}
std::function<void(const DebugLine&)>& Hook() {
    static thread_local std::function<void(const DebugLine&)> hook;
    return hook;
}
}  // namespace

void DebugDraw::Line(const Platform::Vector3& start, const Platform::Vector3& end, const Platform::Color& color) {
    auto& lines = Store();
    if (lines.size() >= capacity) lines.erase(lines.begin());
    lines.push_back({start, end, color});
    if (auto& hook = Hook()) hook(lines.back());
}

const std::vector<DebugLine>& DebugDraw::lines() {
    return Store();
}
void DebugDraw::Clear() {
    Store().clear();
}
void DebugDraw::SetHook(std::function<void(const DebugLine&)> hook) {
    Hook() = std::move(hook);
}

}  // namespace Utility::Experimental::Physics

}  // namespace Racer
