// The machine's floor: what the least a frame can be costs here, presented the way the game
// presents (Display::Present: swap, then wait for the previous frame's fence), in a window made
// the way the game makes it. scripts/perf-report divides the scenes' frame costs by these, so
// the figure tracked is a ratio to the machine rather than an absolute time.
//   Empty        a colour clear;
//   OpaqueQuad   one opaque full-screen quad sampling a texture (filtered);
//   BlendedQuad  the same quad blended over the clear;
//   ExactStretch one full-screen quad reading a half-size texture texel by texel (the renderer's
//                stretch of its half-size picture).
// Counters per frame: process CPU time (the rasteriser's threads included) and wall time, median
// and 99th percentile, in ms. The size is `--size WxH` (default 1080x1920); run with
// LP_NUM_THREADS=2 taskset -c 0,1 as the scenes are. Skips when no GL context can be made.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Display.h"
#include "platform/render/GLProgram.h"
#include "platform/render/QualitySettings.h"
#include "platform/runtime/Log.h"

namespace {

int g_width = 1080, g_height = 1920;

double NowMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(v.size())));
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

constexpr const char* kVertex = R"(#version 330 core
out vec2 v_UV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_UV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
constexpr const char* kSampled = R"(#version 330 core
in vec2 v_UV;
out vec4 o_Color;
uniform sampler2D u_Tex;
void main() { o_Color = texture(u_Tex, v_UV); }
)";
constexpr const char* kFetched = R"(#version 330 core
out vec4 o_Color;
uniform sampler2D u_Tex;
void main() { o_Color = vec4(texelFetch(u_Tex, ivec2(gl_FragCoord.xy) >> 1, 0).rgb, 1.0); }
)";

enum class Case { Empty, OpaqueQuad, BlendedQuad, ExactStretch };

// A texture of w x h with a pattern (so nothing is uniform), alpha `a`.
GLuint MakeTexture(int w, int h, std::uint8_t a) {
    std::vector<std::uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 7);
            p[1] = static_cast<std::uint8_t>(y * 5);
            p[2] = static_cast<std::uint8_t>((x ^ y) * 3);
            p[3] = a;
        }
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

void BM_Floor(benchmark::State& state, Case c) {
    Platform::Log::SetConsole(false);
    Platform::Display::Settings ds;
    ds.mode = Platform::Display::Mode::Offscreen;
    ds.width = g_width;
    ds.height = g_height;
    // As the game asks: a depth buffer only where the world may be drawn straight into the window.
    ds.depthBuffer = Platform::QualitySettings::RenderScaleFor(0, g_width, g_height) >= 1.0f;
    std::string why;
    auto display = Platform::Display::Open(ds, &why);
    if (!display) {
        state.SkipWithError(("no GL context: " + why).c_str());
        return;
    }
    std::string log;
    const GLuint program = c == Case::Empty ? 0
                           : c == Case::ExactStretch ? Platform::GLProgram::Build(kVertex, kFetched, log)
                                                     : Platform::GLProgram::Build(kVertex, kSampled, log);
    if (c != Case::Empty && !program) {
        state.SkipWithError(("shader: " + log).c_str());
        return;
    }
    // The sampled quads read a 512 x 512 texture (a panel sheet's size); the stretch reads a
    // half-size picture.
    const GLuint tex = c == Case::ExactStretch ? MakeTexture((g_width + 1) / 2, (g_height + 1) / 2, 255)
                       : c == Case::Empty      ? 0
                                               : MakeTexture(512, 512, c == Case::BlendedQuad ? 160 : 255);
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glViewport(0, 0, display->width(), display->height());
    glDisable(GL_DEPTH_TEST);
    if (program) {
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "u_Tex"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex);
    }
    if (c == Case::BlendedQuad) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    auto frame = [&] {
        glClearColor(0.2f, 0.3f, 0.4f, 1);
        // The game clears only what it must: an opaque full-screen quad needs no colour clear.
        if (c == Case::Empty || c == Case::BlendedQuad) glClear(GL_COLOR_BUFFER_BIT);
        if (program) glDrawArrays(GL_TRIANGLES, 0, 3);
        display->Present();
    };
    for (int i = 0; i < 10; ++i) frame();  // compiles and first uploads out of the way
    std::vector<double> wall, cpu;
    for (auto _ : state) {
        const double w0 = NowMs(CLOCK_MONOTONIC), c0 = NowMs(CLOCK_PROCESS_CPUTIME_ID);
        frame();
        wall.push_back(NowMs(CLOCK_MONOTONIC) - w0);
        cpu.push_back(NowMs(CLOCK_PROCESS_CPUTIME_ID) - c0);
    }
    state.counters["wall_median_ms"] = Percentile(wall, 50);
    state.counters["wall_p99_ms"] = Percentile(wall, 99);
    state.counters["cpu_median_ms"] = Percentile(cpu, 50);
    state.counters["cpu_p99_ms"] = Percentile(cpu, 99);
    state.counters["width"] = display->width();
    state.counters["height"] = display->height();
    if (tex) glDeleteTextures(1, &tex);
    if (program) glDeleteProgram(program);
    glDeleteVertexArrays(1, &vao);
}

// "--size WxH" (or "--size=WxH") is taken out of the arguments before the benchmark library sees them.
bool TakeSize(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::string value;
        int used = 0;
        if (a == "--size" && i + 1 < argc) {
            value = argv[i + 1];
            used = 2;
        } else if (a.rfind("--size=", 0) == 0) {
            value = a.substr(7);
            used = 1;
        } else {
            continue;
        }
        int w = 0, h = 0;
        char x = 0;
        if (std::sscanf(value.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w <= 0 || h <= 0 ||
            w > 8192 || h > 8192) {
            std::fprintf(stderr, "bench_floor: --size wants WIDTHxHEIGHT, got \"%s\"\n", value.c_str());
            return false;
        }
        g_width = w;
        g_height = h;
        for (int k = i; k + used < argc; ++k) argv[k] = argv[k + used];
        argc -= used;
        --i;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (!TakeSize(argc, argv)) return 2;
    const std::string size = std::to_string(g_width) + "x" + std::to_string(g_height);
    const std::pair<const char*, Case> cases[] = {{"Empty", Case::Empty},
                                                  {"OpaqueQuad", Case::OpaqueQuad},
                                                  {"BlendedQuad", Case::BlendedQuad},
                                                  {"ExactStretch", Case::ExactStretch}};
    for (const auto& [name, c] : cases)
        benchmark::RegisterBenchmark(("BM_Floor/" + std::string(name) + "/" + size).c_str(), BM_Floor, c)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(200);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
