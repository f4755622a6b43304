/*
 * Rasterises small pictures on the CPU from signed distance functions. A picture function makes a
 * Painter, lays shapes over one another with Fill, may cut holes with Erase, and gets the sprite
 * from Finish, which turns the float pixels into bytes. Shapes use pixel units around the bitmap
 * centre with y up, and most dimensions are fractions of the size, so pictures scale with it. The
 * order of the calls is the stacking order: a later shape covers or cuts what is already there.
 * Checker writes its bytes directly, without a Painter.
 */
#include "platform/ui/ProceduralSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace Platform::UI::ProceduralSprites {

namespace {

using Sdf = std::function<float(Vector2)>;  // signed distance in pixels, negative inside

// Pixel-centre coordinates relative to the bitmap centre, y up; shapes are composited "over".
class Painter {
public:
    // The float buffer starts as transparent black and has four values per pixel in the same order
    // as the sprite's bytes, so Finish can copy index by index.
    Painter(const char* name, int w, int h)
        : sprite_(std::make_shared<Sprite>(name, w, h)), rgba_(static_cast<size_t>(w * h) * 4, 0) {}

    void Fill(const Sdf& sdf, const Color& c) {
        const int w = sprite_->width, h = sprite_->height;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Row 0 is the top of the bitmap, so y is flipped: with h = 64, row 0 gives 31.5
                // and row 63 gives -31.5.
                const Vector2 p(x + 0.5f - w * 0.5f, (h - y - 0.5f) - h * 0.5f);
                // Coverage falls from 1 to 0 across one pixel centred on the edge: a distance of
                // -0.25 gives 0.75, 0 gives 0.5, and 0.5 or more gives nothing. This holds only
                // while sdf returns true pixel distances near the edge.
                const float cover = std::clamp(0.5f - sdf(p), 0.0f, 1.0f) * c.a;
                if (cover <= 0) continue;
                float* d = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
                const float a = cover + d[3] * (1 - cover);
                for (int k = 0; k < 3; ++k) {
                    const float src = k == 0 ? c.r : k == 1 ? c.g : c.b;
                    // Colours are stored without alpha multiplied in, so the blend weights both
                    // sides by alpha and divides by the result. It reads the old alpha in d[3],
                    // which is why alpha is written after this loop.
                    d[k] = a > 0 ? (src * cover + d[k] * d[3] * (1 - cover)) / a : 0;
                }
                d[3] = a;
            }
    }
    // Removes coverage (cut-outs that let the tint's background show through).
    void Erase(const Sdf& sdf) {
        const int w = sprite_->width, h = sprite_->height;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Vector2 p(x + 0.5f - w * 0.5f, (h - y - 0.5f) - h * 0.5f);
                const float cover = std::clamp(0.5f - sdf(p), 0.0f, 1.0f);
                // Only alpha shrinks and the colour stays, so a half-cut edge pixel keeps its
                // shape's colour instead of darkening.
                rgba_[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + 3] *= 1 - cover;
            }
    }
    // Call this after the last Fill or Erase, because the sprite's bytes stay zero until it runs.
    // Rounding to nearest makes 0.5 become 128.
    std::shared_ptr<Sprite> Finish() {
        for (size_t i = 0; i < rgba_.size(); ++i)
            sprite_->pixels[i] = static_cast<std::uint8_t>(std::lround(std::clamp(rgba_[i], 0.0f, 1.0f) * 255.0f));
        return sprite_;
    }
    Sprite& sprite() { return *sprite_; }

private:
    std::shared_ptr<Sprite> sprite_;
    std::vector<float> rgba_;
};

// Rounded box centred on the origin. It measures to a box shrunk by r, then takes r off. With half
// 10 and r 3, the point (12, 0) gives q = (5, -7) and a distance of 5 - 3 = 2. The radius is
// capped at the smaller half extent so the shrunk box never turns inside out.
float Box(Vector2 p, Vector2 half, float r) {
    r = std::min(r, std::min(half.x, half.y));
    const Vector2 q = glm::abs(p) - (half - Vector2(r));
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
float Disc(Vector2 p, float radius) {
    return glm::length(p) - radius;
}
// Distance to the nearest point of segment a-b, less the radius. The floor on the squared length
// avoids dividing by zero when a equals b, which then gives a disc.
float Capsule(Vector2 p, Vector2 a, Vector2 b, float r) {
    const Vector2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}
// Exact distance to a simple polygon (any winding), negative inside.
float Polygon(Vector2 p, const std::vector<Vector2>& v) {
    // d holds the squared distance until the end, so one square root is enough for all edges.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vector2 e = v[j] - v[i], w = p - v[i];
        const Vector2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // Each edge that the horizontal line through p crosses on one chosen side flips the sign,
        // in either direction of travel. An odd number of flips leaves it negative, meaning
        // inside.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
float Union(float a, float b) {
    return std::min(a, b);
}

}  // namespace

std::shared_ptr<Sprite> RoundedRect(int size, float radius) {
    Painter p("rounded", size, size);
    const float half = size * 0.5f;
    // The half pixel inset puts the straight edges on the outermost pixel centres, which therefore
    // get half coverage.
    p.Fill([&](Vector2 q) { return Box(q, Vector2(half - 0.5f), radius); }, Color::white());
    // The border must hold the whole curved corner plus its soft edge, or slicing would stretch
    // part of the curve. Radius 24 gives 25, leaving 14 of 64 pixels as the stretchable middle.
    const float b = std::ceil(radius + 1);
    p.sprite().border = Vector4(b, b, b, b);
    return p.Finish();
}

std::shared_ptr<Sprite> Circle(int size) {
    Painter p("circle", size, size);
    // The one pixel margin lets the soft edge fade out before the bitmap ends.
    p.Fill([&](Vector2 q) { return Disc(q, size * 0.5f - 1); }, Color::white());
    return p.Finish();
}

std::shared_ptr<Sprite> Ring(int size, float thickness) {
    Painter p("ring", size, size);
    // Radius of the band's centre line. With size 128 and thickness 14 it is 56, so the band runs
    // from 49 to 63 and keeps the same margin as Circle.
    const float mid = size * 0.5f - 1 - thickness * 0.5f;
    p.Fill([&](Vector2 q) { return std::fabs(Disc(q, mid)) - thickness * 0.5f; }, Color::white());
    return p.Finish();
}

std::shared_ptr<Sprite> Padlock(int size) {
    Painter p("padlock", size, size);
    const float s = static_cast<float>(size);
    const Vector2 shackleCentre(0, 0.12f * s);
    const float shackleR = 0.22f * s, shackleT = 0.085f * s;
    auto shackle = [=](Vector2 q) {
        const Vector2 d = q - shackleCentre;
        // Above the shackle's centre the shape is a half ring. Below it, using only |d.x|
        // continues the ring as two straight vertical legs.
        const float arc = d.y >= 0 ? std::fabs(glm::length(d) - shackleR) - shackleT * 0.5f
                                   : std::fabs(std::fabs(d.x) - shackleR) - shackleT * 0.5f;
        return std::max(arc, -(q.y + 0.1f * s));  // legs end inside the body
    };
    auto body = [=](Vector2 q) { return Box(q - Vector2(0, -0.17f * s), Vector2(0.34f * s, 0.27f * s), 0.07f * s); };
    p.Fill([=](Vector2 q) { return Union(body(q), shackle(q)); }, Color::white());
    p.Erase([=](Vector2 q) {
        const Vector2 k = q - Vector2(0, -0.13f * s);
        // The slot's top edge lies at the disc's centre, so the two overlap and the keyhole has no
        // gap.
        return Union(Disc(k, 0.065f * s), Box(k - Vector2(0, -0.08f * s), Vector2(0.025f * s, 0.08f * s), 0.01f * s));
    });
    return p.Finish();
}

std::shared_ptr<Sprite> AdBadge(int size) {
    Painter p("ad", size, size);
    const float s = static_cast<float>(size);
    p.Fill([=](Vector2 q) { return Box(q, Vector2(0.46f * s), 0.16f * s); }, Color::white());
    const std::vector<Vector2> tri{{-0.14f * s, -0.2f * s}, {0.22f * s, 0}, {-0.14f * s, 0.2f * s}};
    p.Erase([&](Vector2 q) { return Polygon(q, tri); });
    return p.Finish();
}

std::shared_ptr<Sprite> Coin(int size) {
    Painter p("coin", size, size);
    const float r = size * 0.5f - 1;
    // Painted back to front: dark rim, lighter face, then a thin raised ring. For size 128 the
    // radius is 63 and the rim shows from about 54 outwards.
    p.Fill([=](Vector2 q) { return Disc(q, r); }, Color(0.85f, 0.6f, 0.1f));
    p.Fill([=](Vector2 q) { return Disc(q, r * 0.86f); }, Color(1.0f, 0.82f, 0.2f));
    p.Fill([=](Vector2 q) { return std::fabs(Disc(q, r * 0.66f)) - r * 0.04f; }, Color(0.9f, 0.65f, 0.12f));
    // An embossed bar, the coin's mark.
    p.Fill([=](Vector2 q) { return Box(q, Vector2(r * 0.1f, r * 0.38f), r * 0.06f); }, Color(0.9f, 0.65f, 0.12f));
    return p.Finish();
}

std::shared_ptr<Sprite> Star(int size) {
    Painter p("star", size, size);
    std::vector<Vector2> pts;
    const float outer = size * 0.5f - 1, inner = outer * 0.45f;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and steps 36 degrees, alternating outer and inner radius to give five
        // points.
        const float a = 3.14159265f * 0.5f + i * 3.14159265f / 5;
        const float rr = i % 2 ? inner : outer;
        // The star reaches further above its centre than below, so it is moved down slightly to
        // look centred.
        pts.emplace_back(std::cos(a) * rr, std::sin(a) * rr - size * 0.03f);
    }
    // Taking half a pixel off the distance grows the star by that much.
    p.Fill([&](Vector2 q) { return Polygon(q, pts) - 0.5f; }, Color::white());
    return p.Finish();
}

std::shared_ptr<Sprite> Hand(int size) {
    Painter p("hand", size, size);
    const float s = static_cast<float>(size);
    auto hand = [=](Vector2 q) {
        float d = Box(q - Vector2(0.02f * s, -0.2f * s), Vector2(0.2f * s, 0.17f * s), 0.08f * s);  // palm
        d = Union(d, Capsule(q, {-0.1f * s, -0.1f * s}, {-0.1f * s, 0.36f * s}, 0.065f * s));       // index finger
        for (int i = 0; i < 3; ++i) {                                                               // folded fingers
            const float x = 0.02f * s + i * 0.1f * s;
            d = Union(d, Capsule(q, {x, -0.08f * s}, {x, 0.02f * s}, 0.055f * s));
        }
        d = Union(d, Capsule(q, {-0.16f * s, -0.22f * s}, {-0.3f * s, -0.06f * s}, 0.055f * s));  // thumb
        return d;
    };
    // The same shape grown by 0.035 of the size goes down first, so only its rim shows around the
    // white hand. The other order would hide the hand.
    p.Fill([=](Vector2 q) { return hand(q) - 0.035f * s; }, Color(0.15f, 0.15f, 0.18f));  // outline
    p.Fill(hand, Color::white());
    return p.Finish();
}

std::shared_ptr<Sprite> Nitro(int size) {
    Painter p("nitro", size, size);
    const float s = static_cast<float>(size);
    p.Fill([=](Vector2 q) { return Box(q - Vector2(0, 0.37f * s), Vector2(0.05f * s, 0.07f * s), 0.02f * s); },
           Color(0.3f, 0.3f, 0.32f));  // nozzle
    p.Fill([=](Vector2 q) { return Box(q - Vector2(0, 0.3f * s), Vector2(0.14f * s, 0.05f * s), 0.03f * s); },
           Color(0.55f, 0.55f, 0.6f));  // cap
    // Each part overlaps the one before it, which hides the seams: the cap covers the nozzle's
    // foot and the body covers the cap's lower half.
    p.Fill([=](Vector2 q) { return Box(q - Vector2(0, -0.08f * s), Vector2(0.22f * s, 0.38f * s), 0.09f * s); },
           Color(0.85f, 0.12f, 0.1f));  // body
    // The band is slightly wider than the body, so it covers the body's edge on both sides.
    p.Fill([=](Vector2 q) { return Box(q - Vector2(0, -0.08f * s), Vector2(0.225f * s, 0.09f * s), 0.0f); },
           Color(0.98f, 0.98f, 0.98f));  // label band
    const std::vector<Vector2> bolt{{0.03f * s, 0.0f},        {-0.07f * s, -0.1f * s}, {-0.0f, -0.1f * s},
                                    {-0.04f * s, -0.16f * s}, {0.07f * s, -0.06f * s}, {0.0f, -0.06f * s}};
    p.Fill([&](Vector2 q) { return Polygon(q - Vector2(0, 0.03f * s), bolt); }, Color(0.1f, 0.35f, 0.95f));
    return p.Finish();
}

std::shared_ptr<Sprite> Checker(int size, int cells) {
    cells = std::max(1, cells);
    // Rounds the size down to a multiple of cells so all squares are equal: 70 with 8 cells
    // becomes 64. A size smaller than cells becomes cells, which keeps cell at 1 or more for the
    // divisions below.
    size = std::max(cells, size / cells * cells);
    auto s = std::make_shared<Sprite>("checker", size, size);
    const int cell = size / cells;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool white = ((x / cell) + (y / cell)) % 2 == 0;
            const std::uint8_t v = white ? 255 : 0;
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
            s->pixels[i] = s->pixels[i + 1] = s->pixels[i + 2] = v;
            s->pixels[i + 3] = 255;
        }
    return s;
}

}  // namespace Platform::UI::ProceduralSprites
