#pragma once
// Frame time as the game reads it. Values belong to the running World.
#include <cstdint>
#include <functional>

namespace Platform {

struct TimeState {
    float deltaTime = 0;  // scaled, clamped by maximumDeltaTime
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;  // changeable at run time
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0;  // scaled seconds since start
    double unscaledTime = 0;
    double sceneLoadTime = 0;  // `time` when the active scene loaded
    double fixedTime = 0;
    long long frameCount = 0;
    int targetFrameRate = -1;  // -1: as fast as the display allows
    bool inFixedStep = false;
};

class Time {
public:
    // Scaled delta; inside FixedUpdate it is the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float s);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float s);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float s);
    static float time();
    static float unscaledTime();
    static float timeSinceLevelLoad();
    static long long frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // UTC seconds since 1970; replaceable for tests and simulations.
    static std::int64_t UtcNow();
    static void SetUtcClock(std::function<std::int64_t()> clock);
    static void ResetUtcClock();
};

}  // namespace Platform
