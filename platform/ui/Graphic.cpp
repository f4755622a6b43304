/*
 * Collects triangles into runs by texture and builds a graphic's mesh: PopulateMesh fills it, then
 * the enabled effects on the object alter it in turn, each seeing the result of the one before.
 */
#include "platform/ui/Graphic.h"

#include "platform/runtime/GameObject.h"

namespace Platform::UI {

std::vector<UIVertex>& UIMesh::For(const UITextureRef& texture) {
    // Only the last part is compared, which preserves drawing order: textures A, B, A make three
    // parts. The returned reference may dangle once another part is added.
    if (parts.empty() || !(parts.back().texture == texture)) parts.push_back(Part{texture, {}});
    return parts.back().vertices;
}

void UIMesh::AddQuad(const UITextureRef& texture, const Vector2& min, const Vector2& max, const Vector2& uvMin,
                     const Vector2& uvMax, const Color& color) {
    auto& v = For(texture);
    const UIVertex a{min, uvMin, color};
    const UIVertex b{{min.x, max.y}, {uvMin.x, uvMax.y}, color};
    const UIVertex c{max, uvMax, color};
    const UIVertex d{{max.x, min.y}, {uvMax.x, uvMin.y}, color};
    // Two triangles sharing the diagonal from min to max.
    v.insert(v.end(), {a, b, c, a, c, d});
}

size_t UIMesh::vertexCount() const {
    size_t n = 0;
    for (const Part& p : parts) n += p.vertices.size();
    return n;
}

RectTransform& Graphic::rectTransform() {
    if (!rect_) {
        RectTransform* r = gameObject().GetComponent<RectTransform>();
        rect_ = r ? r : gameObject().AddComponent<RectTransform>();
    }
    return *rect_.get();
}

void Graphic::BuildMesh(UIMesh& mesh, const Rect& rect, float pixelsPerUnit) {
    mesh.Clear();
    PopulateMesh(mesh, rect, pixelsPerUnit);
    const Component* skip[2] = {&transform(), this};
    for (const auto& c : gameObject().components()) {
        // None of these three is a mesh effect, so they skip the dynamic_cast.
        if (c.get() == skip[0] || c.get() == skip[1] || (rect_ && c.get() == rect_.get())) continue;
        if (auto* e = dynamic_cast<BaseMeshEffect*>(c.get()); e && !e->destroyPending() && e->enabled())
            e->ModifyMesh(mesh);
    }
}

}  // namespace Platform::UI
