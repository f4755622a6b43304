#include "platform/runtime/Time.h"

#include <chrono>
#include <mutex>

#include "platform/runtime/World.h"

namespace Platform {
namespace {
// The wall clock is the process's; a test's stand-in is set on one thread while worlds on
// others may read the time, hence the lock.
struct UtcClock {
    std::mutex mutex;
    std::function<std::int64_t()> hook;
};
UtcClock& Clock() {
    static UtcClock c;
    return c;
}
TimeState& T() {
    return World::Current().time();
}
}  // namespace

float Time::deltaTime() {
    return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::timeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float s) {
    // A negative scale becomes 0, which halts scaled time while unscaled time runs on.
    T().timeScale = s < 0 ? 0 : s;
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float s) {
    // The fixed loop in World::Step takes this step off its accumulator each turn, so the floor
    // bounds the number of turns per frame.
    T().fixedDeltaTime = s > 0.0001f ? s : 0.0001f;
}
float Time::maximumDeltaTime() {
    return T().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float s) {
    T().maximumDeltaTime = s;
}
float Time::time() {
    return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time);
}
float Time::unscaledTime() {
    return static_cast<float>(T().unscaledTime);
}
float Time::timeSinceLevelLoad() {
    return static_cast<float>(T().time - T().sceneLoadTime);
}
long long Time::frameCount() {
    return T().frameCount;
}
int Time::targetFrameRate() {
    return T().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    T().targetFrameRate = fps;
}

std::int64_t Time::UtcNow() {
    std::function<std::int64_t()> hook;
    {
        const std::lock_guard lock(Clock().mutex);
        hook = Clock().hook;
    }
    if (hook) return hook();  // called outside the lock: it may read the time itself
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}
void Time::SetUtcClock(std::function<std::int64_t()> c) {
    const std::lock_guard lock(Clock().mutex);
    Clock().hook = std::move(c);
}
void Time::ResetUtcClock() {
    SetUtcClock(nullptr);
}

}  // namespace Platform
