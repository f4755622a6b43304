#pragma once
// What the drawing benchmarks share: an offscreen display of a given size (the benchmark is
// skipped, with the reason, where no GL context can be had) and the percentile of sorted times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Display.h"

namespace Bench {

inline std::unique_ptr<Platform::Display> OpenOffscreen(benchmark::State& state, int width, int height) {
    Platform::Display::Settings ds;
    ds.mode = Platform::Display::Mode::Offscreen;
    ds.width = width;
    ds.height = height;
    std::string why;
    auto display = Platform::Display::Open(ds, &why);
    if (!display) state.SkipWithError(("no GL context: " + why).c_str());
    return display;
}

// `sorted` ascending and not empty; the nearest-rank percentile.
inline double Percentile(const std::vector<double>& sorted, double p) {
    const auto rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace Bench
