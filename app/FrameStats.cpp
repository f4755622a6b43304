/*
 * Collects one wall-time and one CPU-time sample per frame and turns them into a single JSON line.
 * BeginFrame stores the start times that the following EndFrame subtracts, so the two have to be
 * called in pairs. The samples stay in memory until Summary computes medians and 99th percentiles
 * from copies of them.
 */
#include "app/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace App {
namespace {
double NowMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
}  // namespace

double FrameStats::WallNowMs() {
    return NowMs(CLOCK_MONOTONIC);
}

void FrameStats::BeginFrame() {
    wallStart_ = NowMs(CLOCK_MONOTONIC);
    cpuStart_ = NowMs(CLOCK_PROCESS_CPUTIME_ID);
}

void FrameStats::EndFrame() {
    const double now = NowMs(CLOCK_MONOTONIC);
    // No sample yet means this is the first frame, so the test has to come before the push below.
    if (wallMs_.empty()) firstFrameMs_ = now - startedMs_;
    wallMs_.push_back(now - wallStart_);
    cpuMs_.push_back(NowMs(CLOCK_PROCESS_CPUTIME_ID) - cpuStart_);
}

// Four values at p = 50 give rank 2, the lower middle one; ten values at p = 99 give rank 10, the
// largest. The clamp lifts rank 0, from p = 0, to the first value.
double FrameStats::Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(v.size())));
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

std::string FrameStats::Summary() const {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);  // ru_maxrss is in KiB on Linux
    char line[256];
    std::snprintf(line, sizeof line,
                  "{\"frames\":%d,\"wall_median_ms\":%.3f,\"wall_p99_ms\":%.3f,\"cpu_median_ms\":%.3f,"
                  "\"cpu_p99_ms\":%.3f,\"first_frame_ms\":%.3f,\"peak_rss_kib\":%ld}",
                  frames(), Percentile(wallMs_, 50), Percentile(wallMs_, 99), Percentile(cpuMs_, 50),
                  Percentile(cpuMs_, 99), firstFrameMs_, static_cast<long>(u.ru_maxrss));
    return line;
}

}  // namespace App
