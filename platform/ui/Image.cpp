#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

namespace {

// Texture coordinates for a fraction of the picture from its lower-left; without a sprite,
// the white texel of the shared page, so plain and sprite images batch together.
struct Mapper {
    const Sprite* sprite;
    Vector2 white;
    Vector2 operator()(const Vector2& f) const { return sprite ? sprite->TextureUV(f) : white; }
};

void AddSpriteQuad(UIMesh& mesh, const UITextureRef& tex, const Mapper& uv, const Vector2& min, const Vector2& max,
                   const Vector2& fMin, const Vector2& fMax, const Color& c) {
    auto& v = mesh.For(tex);
    const UIVertex a{min, uv(fMin), c};
    const UIVertex b{{min.x, max.y}, uv({fMin.x, fMax.y}), c};
    const UIVertex d{max, uv(fMax), c};
    const UIVertex e{{max.x, min.y}, uv({fMax.x, fMin.y}), c};
    v.insert(v.end(), {a, b, d, a, d, e});
}

// Where a ray from the rectangle's centre at angle (radians) leaves the rectangle.
Vector2 EdgePoint(const Rect& r, float angle) {
    const Vector2 c = r.center();
    const float dx = std::cos(angle), dy = std::sin(angle);
    const float hx = r.width * 0.5f, hy = r.height * 0.5f;
    const float tx = std::fabs(dx) > 1e-7f ? hx / std::fabs(dx) : 1e30f;
    const float ty = std::fabs(dy) > 1e-7f ? hy / std::fabs(dy) : 1e30f;
    const float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

Vector2 Image::NativeSize() const {
    if (!sprite) return {100, 100};
    const float k = 100.0f / (sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f);
    return sprite->size() * k;
}

void Image::SetNativeSize() {
    RectTransform& rt = rectTransform();
    rt.anchorMax = rt.anchorMin;
    rt.sizeDelta = NativeSize();
}

Rect Image::DrawnRect(const Rect& rect) const {
    if (!preserveAspect || !sprite || sprite->width <= 0 || sprite->height <= 0 || rect.width <= 0 || rect.height <= 0)
        return rect;
    const float spriteAspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
    const float rectAspect = rect.width / rect.height;
    Rect r = rect;
    if (spriteAspect > rectAspect) {
        r.height = rect.width / spriteAspect;
        r.y = rect.y + (rect.height - r.height) * 0.5f;
    } else {
        r.width = rect.height * spriteAspect;
        r.x = rect.x + (rect.width - r.width) * 0.5f;
    }
    return r;
}

void Image::PopulateMesh(UIMesh& mesh, const Rect& rect, float /*pixelsPerUnit*/) {
    UITextureRef tex;
    tex.sprite = sprite ? &sprite->texture() : &Sprites::Page();
    const Mapper uv{sprite.get(), sprite ? Vector2(0, 0) : Sprites::WhiteUV()};
    const Color c = color;

    if (type == Type::Sliced && sprite &&
        (sprite->border.x + sprite->border.y + sprite->border.z + sprite->border.w) > 0) {
        const float k = 100.0f / (sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f) /
                        (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.0f);
        float l = sprite->border.x * k, b = sprite->border.y * k, rr = sprite->border.z * k, t = sprite->border.w * k;
        // Shrink the borders together when the rectangle is smaller than both of them.
        if (l + rr > rect.width && l + rr > 0) {
            const float s = std::max(0.0f, rect.width) / (l + rr);
            l *= s;
            rr *= s;
        }
        if (b + t > rect.height && b + t > 0) {
            const float s = std::max(0.0f, rect.height) / (b + t);
            b *= s;
            t *= s;
        }
        const float xs[4] = {rect.xMin(), rect.xMin() + l, rect.xMax() - rr, rect.xMax()};
        const float ys[4] = {rect.yMin(), rect.yMin() + b, rect.yMax() - t, rect.yMax()};
        const float w = static_cast<float>(sprite->width), h = static_cast<float>(sprite->height);
        const float us[4] = {0, sprite->border.x / w, 1 - sprite->border.z / w, 1};
        const float vs[4] = {0, sprite->border.y / h, 1 - sprite->border.w / h, 1};
        // A white centre is the image's colour: a plain quad, which samples nothing. It goes
        // first so the eight border slices (which never overlap it) stay one run.
        const bool plainCentre = fillCenter && sprite->WhiteCentre();
        if (plainCentre && xs[2] - xs[1] > 0 && ys[2] - ys[1] > 0)
            AddSpriteQuad(mesh, UITextureRef{}, Mapper{nullptr, Sprites::WhiteUV()}, {xs[1], ys[1]}, {xs[2], ys[2]},
                          {0, 0}, {1, 1}, c);
        for (int iy = 0; iy < 3; ++iy)
            for (int ix = 0; ix < 3; ++ix) {
                if (ix == 1 && iy == 1 && (!fillCenter || plainCentre)) continue;
                if (xs[ix + 1] - xs[ix] <= 0 || ys[iy + 1] - ys[iy] <= 0) continue;
                AddSpriteQuad(mesh, tex, uv, {xs[ix], ys[iy]}, {xs[ix + 1], ys[iy + 1]}, {us[ix], vs[iy]},
                              {us[ix + 1], vs[iy + 1]}, c);
            }
        return;
    }

    const Rect r = DrawnRect(rect);
    if (type != Type::Filled) {
        AddSpriteQuad(mesh, tex, uv, r.min(), r.max(), {0, 0}, {1, 1}, c);
        return;
    }

    if (!(fillAmount > 0)) return;  // also NaN
    const float amount = std::min(fillAmount, 1.0f);
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        Vector2 min = r.min(), max = r.max(), fMin(0, 0), fMax(1, 1);
        const float len = (max[axis] - min[axis]) * amount;
        if (fillOrigin == 1) {
            min[axis] = max[axis] - len;
            fMin[axis] = 1 - amount;
        } else {
            max[axis] = min[axis] + len;
            fMax[axis] = amount;
        }
        AddSpriteQuad(mesh, tex, uv, min, max, fMin, fMax, c);
        return;
    }

    // Radial: a fan from the centre through the rectangle's edge, with a vertex at every corner
    // the arc passes so the pie follows the edges exactly.
    constexpr float kPi = 3.14159265358979f;
    const float origins[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
    const float start = origins[std::clamp(fillOrigin, 0, 3)];
    const float dir = fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * 2 * kPi;
    std::vector<float> cuts{0};
    for (int i = 0; i < 4; ++i) {
        const float cornerAngle = std::atan2((i & 2 ? 1.0f : -1.0f) * r.height, (i & 1 ? 1.0f : -1.0f) * r.width);
        // Distance along the sweep direction from the start to this corner, in [0, 2pi).
        float d = (cornerAngle - start) * dir;
        d = std::fmod(d, 2 * kPi);
        if (d < 0) d += 2 * kPi;
        if (d > 1e-5f && d < sweep - 1e-5f) cuts.push_back(d);
    }
    cuts.push_back(sweep);
    std::sort(cuts.begin(), cuts.end());
    const Vector2 centre = r.center();
    auto frac = [&](const Vector2& p) {
        return Vector2(r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0);
    };
    auto& v = mesh.For(tex);
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const Vector2 a = EdgePoint(r, start + dir * cuts[i]);
        const Vector2 b = EdgePoint(r, start + dir * cuts[i + 1]);
        v.push_back(UIVertex{centre, uv(frac(centre)), c});
        v.push_back(UIVertex{a, uv(frac(a)), c});
        v.push_back(UIVertex{b, uv(frac(b)), c});
    }
}

}  // namespace Platform::UI
