#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/ui/ProceduralSprites.h"

namespace Platform::UI {

Sprite::Sprite(std::string name_, int width_, int height_)
    : name(std::move(name_)),
      width(std::max(0, width_)),
      height(std::max(0, height_)),
      pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0) {}

Sprite::~Sprite() {
    if (glTexture) PendingTextureDeletes().push_back({glTexture, glContext});
}

Color32 Sprite::Pixel(int x, int y) const {
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width * height * 4))
        return Color32{0, 0, 0, 0};
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return Color32{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

bool Sprite::WhiteCentre() const {
    if (whiteCentreVersion_ == version && whiteCentreBorder_ == border) return whiteCentre_;
    whiteCentreVersion_ = version;
    whiteCentreBorder_ = border;
    // Rows run from the top; the border is left, bottom, right, top. One texel more on each side,
    // where a filtered fetch at the centre's edge reaches.
    const int x0 = static_cast<int>(std::floor(border.x)) - 1, x1 = width - static_cast<int>(std::floor(border.z));
    const int y0 = static_cast<int>(std::floor(border.w)) - 1, y1 = height - static_cast<int>(std::floor(border.y));
    bool white = x0 < x1 && y0 < y1 && width > 0 && height > 0;
    for (int y = std::max(y0, 0); white && y <= std::min(y1, height - 1); ++y)
        for (int x = std::max(x0, 0); white && x <= std::min(x1, width - 1); ++x) {
            const Color32 c = Pixel(x, y);
            white = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
        }
    whiteCentre_ = white;
    return white;
}

std::vector<PendingTexture>& PendingTextureDeletes() {
    // Never freed: sprites held by other statics may still be destroyed after it at exit.
    static auto* list = new std::vector<PendingTexture>();
    return *list;
}

namespace {
// Sprites registered by name belong to the current World, so one a test or a scene registers
// is gone in the next World. With no World current the registry is a blank one, cleared on
// every use.
struct SpriteRegistry {
    std::map<std::string, std::shared_ptr<Sprite>> byName;
};
std::map<std::string, std::shared_ptr<Sprite>>& Registry() {
    if (World* w = World::TryCurrent()) return w->Get<SpriteRegistry>().byName;
    static SpriteRegistry none;
    none.byName.clear();
    return none.byName;
}

std::shared_ptr<Sprite> MakeBuiltIn(const std::string& name) {
    namespace P = ProceduralSprites;
    if (name == "rounded") return P::RoundedRect();
    if (name == "circle") return P::Circle();
    if (name == "ring") return P::Ring();
    if (name == "padlock") return P::Padlock();
    if (name == "ad") return P::AdBadge();
    if (name == "coin") return P::Coin();
    if (name == "star") return P::Star();
    if (name == "hand") return P::Hand();
    if (name == "nitro") return P::Nitro();
    if (name == "checker") return P::Checker();
    return nullptr;
}

struct BuiltInSet {
    std::shared_ptr<Sprite> page;
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    Vector2 white{0, 0};
};

// Generates every built-in and packs them on shelves into one page. The set is made once per
// process and never changes: its pictures depend on nothing, and the GL names they carry are
// tagged with their context, so no World can see another's state through it.
//
// Generates every built-in and packs them on shelves into one page. Each sprite's edge pixels
// are repeated into its padding so filtering at a sub-rectangle's edge never picks up a neighbour.
const BuiltInSet& BuiltIn() {
    static const BuiltInSet set = [] {
        BuiltInSet s;
        constexpr int kPad = 2, kSize = 512;
        s.page = std::make_shared<Sprite>("ui-page", kSize, kSize);
        int x = kPad, y = kPad, shelf = 0;
        auto place = [&](const Sprite& sp, int& ox, int& oy) {
            if (x + sp.width + kPad > kSize) {
                x = kPad;
                y += shelf + 2 * kPad;
                shelf = 0;
            }
            ox = x;
            oy = y;
            x += sp.width + 2 * kPad;
            shelf = std::max(shelf, sp.height);
        };
        auto blit = [&](const Sprite& sp, int ox, int oy) {
            for (int py = -kPad; py < sp.height + kPad; ++py)
                for (int px = -kPad; px < sp.width + kPad; ++px) {
                    const int tx = ox + px, ty = oy + py;
                    if (tx < 0 || ty < 0 || tx >= kSize || ty >= kSize) continue;
                    const Color32 c = sp.Pixel(px, py);  // clamped: repeats the edge
                    std::uint8_t* d = &s.page->pixels[(static_cast<size_t>(ty) * kSize + static_cast<size_t>(tx)) * 4];
                    d[0] = c.r;
                    d[1] = c.g;
                    d[2] = c.b;
                    d[3] = c.a;
                }
        };
        for (const std::string& name : Sprites::BuiltInNames()) {
            auto sp = MakeBuiltIn(name);
            sp->name = name;
            int ox = 0, oy = 0;
            place(*sp, ox, oy);
            if (oy + sp->height + kPad > kSize) {  // does not fit: stays a texture of its own
                s.sprites[name] = sp;
                continue;
            }
            blit(*sp, ox, oy);
            sp->page = s.page.get();
            sp->pageRect =
                Vector4(static_cast<float>(ox) / kSize, static_cast<float>(oy) / kSize,
                        static_cast<float>(ox + sp->width) / kSize, static_cast<float>(oy + sp->height) / kSize);
            s.sprites[name] = sp;
        }
        Sprite white("white", 4, 4);
        std::fill(white.pixels.begin(), white.pixels.end(), std::uint8_t{255});
        int ox = 0, oy = 0;
        place(white, ox, oy);
        blit(white, ox, oy);
        s.white = Vector2((ox + 2.0f) / kSize, (oy + 2.0f) / kSize);
        return s;
    }();
    return set;
}
}  // namespace

const Sprite& Sprites::Page() {
    return *BuiltIn().page;
}
Vector2 Sprites::WhiteUV() {
    return BuiltIn().white;
}

std::shared_ptr<Sprite> Sprites::Get(const std::string& name) {
    auto& r = Registry();
    if (auto it = r.find(name); it != r.end()) return it->second;
    const auto& b = BuiltIn().sprites;
    if (auto it = b.find(name); it != b.end()) return r[name] = it->second;
    Log::Warning("Unknown sprite \"" + name + "\"; the image draws as plain colour");
    return nullptr;
}

void Sprites::Register(const std::string& name, std::shared_ptr<Sprite> sprite) {
    if (!World::TryCurrent()) {
        Log::Warning("Sprite \"" + name + "\" registered with no World running; not kept");
        return;
    }
    Registry()[name] = std::move(sprite);
}

std::vector<std::string> Sprites::BuiltInNames() {
    return {"rounded", "circle", "ring", "padlock", "ad", "coin", "star", "hand", "nitro", "checker"};
}

}  // namespace Platform::UI
