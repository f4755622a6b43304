/*
 * Turns a flag name into a 48 by 32 sprite and keeps it for the current world. Get looks in the
 * world's cache, reads the number after "flag_", has Draw paint the stripes or fills a grey flag,
 * then caches and registers the result. Without a world it still draws, but anew on each call.
 */
#include "race/management/Flags.h"

#include <array>
#include <cstdint>
#include <map>

#include "platform/runtime/World.h"

namespace Racer::Flags {

namespace {

// The flags drawn in this world.
struct FlagCache {
    std::map<std::string, std::shared_ptr<Platform::UI::Sprite>> flags;
};

struct Rgb {
    std::uint8_t r, g, b;
};
// Draw picks by index modulo 8, so reordering or resizing this changes the flags.
constexpr std::array<Rgb, 8> kPalette = {{{206, 17, 38},
                                          {255, 255, 255},
                                          {0, 56, 147},
                                          {0, 146, 70},
                                          {252, 209, 22},
                                          {0, 0, 0},
                                          {255, 130, 0},
                                          {117, 170, 219}}};

std::shared_ptr<Platform::UI::Sprite> Draw(const std::string& name, int number) {
    constexpr int w = 48, h = 32;
    auto s = std::make_shared<Platform::UI::Sprite>(name, w, h);
    // Three different palette colours from the number; odd numbers stripe across, even down.
    const int a = number % 8;
    const int b = (a + 1 + number / 8 % 7) % 8;
    // b lies 1 to 7 steps past a, and c 1 to 6 past b, so only c can meet a. Stepping c on by one
    // then cannot hit b, which would need a seventh step. Number 48 gives 0, 7 and 0, which
    // becomes 0, 7 and 1.
    int c = (b + 1 + number / 56 % 6) % 8;
    if (c == a) c = (c + 1) % 8;
    const std::array<Rgb, 3> stripes = {kPalette[a], kPalette[b], kPalette[c]};
    const bool across = number % 2 == 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Integer division splits 32 rows into 11, 11 and 10, and 48 columns into 16 each.
            const Rgb& col = stripes[static_cast<size_t>(across ? y * 3 / h : x * 3 / w)];
            const size_t i = (static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 4;
            s->pixels[i] = col.r;
            s->pixels[i + 1] = col.g;
            s->pixels[i + 2] = col.b;
            s->pixels[i + 3] = 255;
        }
    return s;
}

}  // namespace

std::shared_ptr<Platform::UI::Sprite> Get(const std::string& name) {
    Platform::World* world = Platform::World::TryCurrent();
    if (world)
        if (auto it = world->Get<FlagCache>().flags.find(name); it != world->Get<FlagCache>().flags.end())
            return it->second;
    // -1 means grey: a missing prefix, nothing after it, or a character that is not a digit.
    int number = -1;
    if (name.rfind("flag_", 0) == 0 && name.size() > 5) {
        number = 0;
        for (char ch : name.substr(5)) {
            if (ch < '0' || ch > '9') {
                number = -1;
                break;
            }
            number = number * 10 + (ch - '0');
            // Stops at the fifth significant digit, which keeps the int from overflowing; the rest
            // of the name is not read.
            if (number > 9999) break;
        }
    }
    std::shared_ptr<Platform::UI::Sprite> s;
    if (number < 0) {
        s = std::make_shared<Platform::UI::Sprite>(name, 48, 32);
        for (size_t i = 0; i < s->pixels.size(); i += 4) {
            s->pixels[i] = s->pixels[i + 1] = s->pixels[i + 2] = 160;
            s->pixels[i + 3] = 255;
        }
    } else {
        s = Draw(name, number);
    }
    if (world) {
        world->Get<FlagCache>().flags[name] = s;
        Platform::UI::Sprites::Register(name, s);
    }
    return s;
}

}  // namespace Racer::Flags
