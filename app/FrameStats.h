#pragma once
// Frame times of a run, for --frame-stats: wall time and process CPU time (every thread, so the
// rasteriser's threads count) from the start of a frame's step to the end of its present, and
// the process's peak resident memory, and the time from start-up to the end of the first frame.
// Summary() is one JSON line.
#include <string>
#include <vector>

namespace App {

class FrameStats {
public:
    // startedMs: when start-up began, on WallNowMs()'s clock.
    explicit FrameStats(double startedMs) : startedMs_(startedMs) {}
    static double WallNowMs();
    void BeginFrame();
    void EndFrame();
    int frames() const { return static_cast<int>(wallMs_.size()); }
    // {"frames":N,"wall_median_ms":..,"wall_p99_ms":..,"cpu_median_ms":..,"cpu_p99_ms":..,
    //  "first_frame_ms":..,"peak_rss_kib":..}; times are 0 when no frame ran.
    std::string Summary() const;

    // Nearest-rank percentile (0..100) of the values; 0 for none.
    static double Percentile(std::vector<double> values, double p);

private:
    double startedMs_ = 0, firstFrameMs_ = 0;
    double wallStart_ = 0, cpuStart_ = 0;
    std::vector<double> wallMs_, cpuMs_;
};

}  // namespace App
