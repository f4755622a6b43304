#include "platform/runtime/Random.h"

#include <cmath>
#include <cstdint>

namespace Platform {
namespace {
// xorshift128: small, fast, and the sequence restarts exactly on InitState.
struct Xorshift128 {
    std::uint32_t x = 123456789, y = 362436069, z = 521288629, w = 88675123;
    void Seed(std::uint32_t s) {
        x = s;
        y = x * 1812433253u + 1u;
        z = y * 1812433253u + 1u;
        w = z * 1812433253u + 1u;
        for (int i = 0; i < 8; ++i) Next();
    }
    std::uint32_t Next() {
        const std::uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
};
// One generator per thread: the game's one generator is the main thread's, and the race
// simulator's worker threads each draw from their own, so a race's draws depend on its seed only.
Xorshift128& Gen() {
    thread_local Xorshift128 g;
    return g;
}
}  // namespace

void Random::InitState(int seed) {
    Gen().Seed(static_cast<std::uint32_t>(seed));
}

float Random::value() {
    // 24 bits over (2^24 - 1): 0 and 1 are both reachable and every step is exact in float.
    return static_cast<float>(Gen().Next() >> 8) / 16777215.0f;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Gen().Next() % span));
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        // Braces: the draws are taken x, y, z in that order (a parenthesised call leaves the
        // order to the compiler, and seeded runs must repeat everywhere).
        const Vector3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}
Vector2 Random::insideUnitCircle() {
    for (;;) {
        const Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}
Vector3 Random::onUnitSphere() {
    for (;;) {
        const Vector3 p = insideUnitSphere();
        const float l = glm::length(p);
        if (l > 1e-3f) return p / l;
    }
}

}  // namespace Platform
