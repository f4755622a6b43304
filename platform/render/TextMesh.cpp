#include "platform/render/TextMesh.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"

namespace Platform {
namespace {
// Layout large enough that every size draws from the sharp bake, so one atlas serves all.
constexpr float kPixelsPerUnit = 1000.0f;

// The sharp bake is megabytes, and every label draws from it: the labels of a world share one
// copy per atlas (and one upload), which lives as long as a label uses it.
struct AtlasTextures {
    struct Entry {
        unsigned version = 0;
        std::weak_ptr<Texture2D> texture;
    };
    std::unordered_map<const FontAtlas*, Entry> entries;

    Texture2DPtr For(const FontAtlas& atlas) {
        Entry& e = entries[&atlas];
        if (Texture2DPtr t = e.texture.lock(); t && e.version == atlas.version) return t;
        auto t = std::make_shared<Texture2D>(atlas.width, atlas.height, Texture2D::Format::R8);
        t->pixels() = atlas.pixels;  // row 0 (the atlas top) is v = 0
        t->Apply();
        e = {atlas.version, t};
        return t;
    }
};
}  // namespace

TextMesh::TextMesh() {
    SetSharedMaterial(std::make_shared<Material>("Text"));
}

void TextMesh::Refresh() const {
    Key k{text, fontSize, lineSpacing, anchor, richText, color, fontStyle};
    if (laidOut_ && k == key_) return;
    key_ = k;
    laidOut_ = true;
    TextSettings s;
    s.fontSize = std::max(fontSize, 0.01f);
    s.alignment = anchor;
    s.extents = {0, 0};
    s.wrap = false;
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    s.color = color;
    s.pixelsPerUnit = kPixelsPerUnit;
    layout_ = LayoutText(*Font::Default(fontStyle), text, s);
    // The atlas becomes this renderer's texture; copied when it changes.
    const FontAtlas* atlas = layout_.quads.empty() ? nullptr : layout_.quads.front().atlas;
    if (atlas && (atlas != atlas_ || atlas->version != atlasVersion_)) {
        // The material is this renderer's own, made in the constructor.
        const_cast<TextMesh*>(this)->sharedMaterials[0]->mainTexture =
            gameObject().world().Get<AtlasTextures>().For(*atlas);
        atlas_ = atlas;
        atlasVersion_ = atlas->version;
    }
}

const TextLayoutResult& TextMesh::layout() const {
    Refresh();
    return layout_;
}

bool TextMesh::empty() const {
    return layout().quads.empty();
}

Bounds TextMesh::bounds() const {
    const auto& l = layout();
    if (l.quads.empty()) return {transform().position(), Vector3(0)};
    const Matrix4x4 m = transform().localToWorldMatrix();
    const float k = characterSize / 10.0f;
    std::vector<Vector3> pts;
    for (const auto& q : l.quads) {
        pts.emplace_back(m * Vector4(q.min.x * k, q.min.y * k, 0, 1));
        pts.emplace_back(m * Vector4(q.max.x * k, q.max.y * k, 0, 1));
        pts.emplace_back(m * Vector4(q.min.x * k, q.max.y * k, 0, 1));
        pts.emplace_back(m * Vector4(q.max.x * k, q.min.y * k, 0, 1));
    }
    return BoundsOf(pts, 0);
}

void TextMesh::BuildGeometry(const ViewInfo&, std::vector<RenderVertex>& vertices,
                             std::vector<std::uint32_t>& indices) const {
    const auto& l = layout();
    const Matrix4x4 m = transform().localToWorldMatrix();
    const Vector3 normal = Math3D::Normalized(Vector3(m * Vector4(0, 0, -1, 0)));
    const float k = characterSize / 10.0f;
    auto at = [&](float x, float y) { return Vector3(m * Vector4(x * k, y * k, 0, 1)); };
    for (const auto& q : l.quads) {
        if (q.atlas != atlas_) continue;  // another bake than the texture holds
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back({at(q.min.x, q.min.y), normal, {q.uvMin.x, q.uvMin.y}, q.color});
        vertices.push_back({at(q.max.x, q.min.y), normal, {q.uvMax.x, q.uvMin.y}, q.color});
        vertices.push_back({at(q.max.x, q.max.y), normal, {q.uvMax.x, q.uvMax.y}, q.color});
        vertices.push_back({at(q.min.x, q.max.y), normal, {q.uvMin.x, q.uvMax.y}, q.color});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

}  // namespace Platform
