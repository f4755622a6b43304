#include "platform/ui/Sprite.h"

#include <algorithm>
#include <functional>
#include <map>

#include "platform/runtime/Log.h"
#include "platform/ui/ProceduralSprites.h"

namespace Engine::UI {

Sprite::Sprite(std::string name_, int width_, int height_)
    : name(std::move(name_)), width(std::max(0, width_)), height(std::max(0, height_)),
      pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0) {}

Sprite::~Sprite() {
    if (glTexture) PendingTextureDeletes().push_back(glTexture);
}

Color32 Sprite::Pixel(int x, int y) const {
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width * height * 4)) return Color32{0, 0, 0, 0};
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return Color32{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

std::vector<unsigned>& PendingTextureDeletes() {
    static std::vector<unsigned> list;
    return list;
}

namespace {
std::map<std::string, std::shared_ptr<Sprite>>& Registry() {
    static std::map<std::string, std::shared_ptr<Sprite>> r;
    return r;
}
const std::map<std::string, std::function<std::shared_ptr<Sprite>()>>& BuiltIns() {
    namespace P = ProceduralSprites;
    static const std::map<std::string, std::function<std::shared_ptr<Sprite>()>> b{
        {"rounded", [] { return P::RoundedRect(); }}, {"circle", [] { return P::Circle(); }},
        {"ring", [] { return P::Ring(); }},           {"padlock", [] { return P::Padlock(); }},
        {"ad", [] { return P::AdBadge(); }},          {"coin", [] { return P::Coin(); }},
        {"star", [] { return P::Star(); }},           {"hand", [] { return P::Hand(); }},
        {"nitro", [] { return P::Nitro(); }},         {"checker", [] { return P::Checker(); }},
    };
    return b;
}
}  // namespace

std::shared_ptr<Sprite> Sprites::Get(const std::string& name) {
    auto& r = Registry();
    if (auto it = r.find(name); it != r.end()) return it->second;
    const auto& b = BuiltIns();
    if (auto it = b.find(name); it != b.end()) {
        auto s = it->second();
        s->name = name;
        r[name] = s;
        return s;
    }
    Log::Warning("Unknown sprite \"" + name + "\"; the image draws as plain colour");
    return nullptr;
}

void Sprites::Register(const std::string& name, std::shared_ptr<Sprite> sprite) { Registry()[name] = std::move(sprite); }

std::vector<std::string> Sprites::BuiltInNames() {
    return {"rounded", "circle", "ring", "padlock", "ad", "coin", "star", "hand", "nitro", "checker"};
}

}  // namespace Engine::UI
