// Draws the game's icon as PNG files for the fixed hicolor sizes, at build time: the same
// picture as com.blueprintracer.game.svg (a blueprint sheet with a racing car), in its
// 128-unit coordinates, each pixel sampled 4x4 times.
//
//   br_draw_icon OUTPUT_FOLDER SIZE...   writes OUTPUT_FOLDER/SIZExSIZE/apps/com.blueprintracer.game.png
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Point {
    float x, y;
};
struct Color {
    float r, g, b;
};

constexpr Color kSheet{0x1d / 255.f, 0x4f / 255.f, 0x91 / 255.f};
constexpr Color kGrid{0x5b / 255.f, 0x8f / 255.f, 0xd6 / 255.f};
constexpr Color kWhite{1, 1, 1};
constexpr Color kWheel{1, 0xb0 / 255.f, 0x20 / 255.f};

float SegmentDistance(Point p, Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Distance to a closed outline.
float OutlineDistance(Point p, const std::vector<Point>& outline) {
    float d = 1e9f;
    for (size_t i = 0; i < outline.size(); ++i)
        d = std::min(d, SegmentDistance(p, outline[i], outline[(i + 1) % outline.size()]));
    return d;
}

bool InSheet(Point p) {
    // The rounded square from 8 to 120, corner radius 18.
    const float cx = std::clamp(p.x, 26.f, 102.f), cy = std::clamp(p.y, 26.f, 102.f);
    return p.x >= 8 && p.x <= 120 && p.y >= 8 && p.y <= 120 && std::hypot(p.x - cx, p.y - cy) <= 18;
}

// The colour at a point, and whether anything is drawn there.
bool Sample(Point p, Color& c) {
    static const std::vector<Point> body = {{20, 82}, {108, 82}, {108, 70}, {94, 66},
                                            {80, 52}, {52, 52},  {40, 66},  {24, 70}};
    static const std::vector<Point> window = {{50, 66}, {58, 56}, {78, 56}, {86, 66}};
    for (const Point wheel : {Point{42, 84}, Point{88, 84}}) {
        const float r = std::hypot(p.x - wheel.x, p.y - wheel.y);
        if (r <= 8) return c = kWheel, true;
        if (r <= 12) return c = kWhite, true;
    }
    if (OutlineDistance(p, body) <= 2.5f || OutlineDistance(p, window) <= 2.5f) return c = kWhite, true;
    if (!InSheet(p)) return false;
    for (const float line : {36.f, 64.f, 92.f})
        if (std::abs(p.x - line) <= 0.75f || std::abs(p.y - line) <= 0.75f) return c = kGrid, true;
    return c = kSheet, true;
}

std::vector<std::uint8_t> Draw(int size) {
    constexpr int kSamples = 4;
    std::vector<std::uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    const float unit = 128.f / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    Color c{};
                    if (!Sample({(x + (sx + 0.5f) / kSamples) * unit, (y + (sy + 0.5f) / kSamples) * unit}, c))
                        continue;
                    r += c.r, g += c.g, b += c.b, a += 1;
                }
            std::uint8_t* px = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            // Colours are averaged over the covered samples only: edges fade in alpha, not to black.
            if (a > 0) {
                px[0] = static_cast<std::uint8_t>(std::lround(255 * r / a));
                px[1] = static_cast<std::uint8_t>(std::lround(255 * g / a));
                px[2] = static_cast<std::uint8_t>(std::lround(255 * b / a));
            }
            px[3] = static_cast<std::uint8_t>(std::lround(255 * a / (kSamples * kSamples)));
        }
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: br_draw_icon OUTPUT_FOLDER SIZE...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "br_draw_icon: bad size '%s'\n", argv[i]);
            return 2;
        }
        const std::string n = std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(argv[1]) / (n + "x" + n) / "apps";
        std::filesystem::create_directories(dir);
        const std::string file = (dir / "com.blueprintracer.game.png").string();
        const auto rgba = Draw(size);
        std::error_code ec;
        // stb's writer does not check its writes; the size of the result does.
        if (!stbi_write_png(file.c_str(), size, size, 4, rgba.data(), size * 4) ||
            std::filesystem::file_size(file, ec) < 8 || ec) {
            std::fprintf(stderr, "br_draw_icon: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
