#pragma once
// Small draws used by the track code, from the engine's one generator.
#include <cmath>
#include <cstdint>

#include "platform/runtime/Random.h"

namespace TrackRandom {
inline float Value() { return Engine::Random::value(); }
inline float Bias() { return 2 * Engine::Random::value() - 1; }
inline int Sign() { return Engine::Random::value() < 0.5f ? -1 : 1; }
inline bool Chance(float prob) {
    const float p = prob < 0 ? 0 : (prob > 1 ? 1 : prob);
    return Engine::Random::value() <= p;
}
// Halves to even.
inline std::int32_t Round(float n) {
    const double x = n;
    double f = std::floor(x);
    const double frac = x - f;
    if (frac > 0.5 || (frac == 0.5 && std::fmod(f, 2.0) != 0)) f += 1;
    return static_cast<std::int32_t>(f);
}
// An integer min..max; both ends come about half as often as an inner value.
inline std::int32_t Between(std::int32_t min, std::int32_t max) {
    const float span = std::fabs(static_cast<float>(max) - static_cast<float>(min));
    return Round(Value() * span + static_cast<float>(min));
}
}  // namespace TrackRandom
