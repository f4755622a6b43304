#pragma once
// A picture for panel images: an RGBA bitmap (row 0 at the top, straight alpha), a 9-slice
// border and its pixel density. The interface's sprites are drawn in code (ProceduralSprites)
// and found by name in the registry.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Types.h"

namespace Platform::UI {

class Sprite {
public:
    Sprite() = default;
    Sprite(std::string name, int width, int height);
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4
    // 9-slice insets in pixels: left, bottom, right, top.
    Vector4 border{0, 0, 0, 0};
    float pixelsPerUnit = 100.0f;
    // Bump after changing pixels so renderers upload again.
    unsigned version = 1;
    mutable unsigned glTexture = 0;
    mutable unsigned glVersion = 0;
    mutable unsigned glContext = 0;  // the context glTexture belongs to

    // Where the pixels are drawn from: a shared page holding many sprites (so images batch
    // together) and this sprite's rectangle in it as u0, v0, u1, v1 (v0 at the top), or itself.
    const Sprite* page = nullptr;
    Vector4 pageRect{0, 0, 1, 1};
    const Sprite& texture() const { return page ? *page : *this; }
    // Texture coordinates of a point given as a fraction of the sprite from its lower-left.
    Vector2 TextureUV(const Vector2& fraction) const {
        return {pageRect.x + fraction.x * (pageRect.z - pageRect.x),
                pageRect.y + (1 - fraction.y) * (pageRect.w - pageRect.y)};
    }

    Color32 Pixel(int x, int y) const;  // clamped to the bitmap
    // Whether the 9-slice centre, with the texels that filtering reads around it, is opaque
    // white: tinted, such a centre is the image's colour and needs no sampling. Worked out once
    // per version and border.
    bool WhiteCentre() const;
    float Alpha(int x, int y) const { return Pixel(x, y).a / 255.0f; }
    Vector2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }

private:
    mutable unsigned whiteCentreVersion_ = 0;
    mutable Vector4 whiteCentreBorder_{0};
    mutable bool whiteCentre_ = false;
};

// GL texture names of destroyed sprites with the context they were made in, deleted by the
// renderer on its thread (names of a context that is gone are dropped).
struct PendingTexture {
    unsigned name = 0;
    unsigned context = 0;
};
std::vector<PendingTexture>& PendingTextureDeletes();

// Sprites by name. The built-ins ("rounded", "circle", "ring", "padlock", "ad", "coin", "star",
// "hand", "nitro", "checker") are generated on first request; Register adds or replaces one
// in the current World's registry (a new World starts with the built-ins only).
class Sprites {
public:
    static std::shared_ptr<Sprite> Get(const std::string& name);
    static void Register(const std::string& name, std::shared_ptr<Sprite> sprite);
    static std::vector<std::string> BuiltInNames();
    // The page the built-ins share (generated with them on first use), and a texture coordinate
    // on it that samples opaque white, which plain-colour images use to stay in the same batch.
    static const Sprite& Page();
    static Vector2 WhiteUV();
};

}  // namespace Platform::UI
