/*
 * Rebuilds a mesh by appending, under each part's texture, first a recoloured, shifted copy and
 * then the untouched vertices, which therefore blend over it.
 */
#include "platform/ui/Shadow.h"

namespace Platform::UI {

void Shadow::AppendShadow(const UIMesh& source, UIMesh& out, const Color& color, const Vector2& d, bool useAlpha) {
    for (const UIMesh::Part& p : source.parts) {
        auto& v = out.For(p.texture);
        v.reserve(v.size() + p.vertices.size());
        for (UIVertex x : p.vertices) {
            x.position += d;
            // Vertex RGB is dropped; 0.5 effect alpha on a 0.4 vertex gives 0.2.
            x.color = Color(color.r, color.g, color.b, color.a * (useAlpha ? x.color.a : 1.0f));
            v.push_back(x);
        }
    }
}

void Shadow::AppendOriginal(const UIMesh& source, UIMesh& out) {
    for (const UIMesh::Part& p : source.parts) {
        auto& v = out.For(p.texture);
        v.insert(v.end(), p.vertices.begin(), p.vertices.end());
    }
}

void Shadow::ModifyMesh(UIMesh& mesh) {
    UIMesh src = std::move(mesh);
    // A moved-from mesh has no guaranteed contents, so empty it before appending.
    mesh.Clear();
    AppendShadow(src, mesh, effectColor, effectDistance, useGraphicAlpha);
    AppendOriginal(src, mesh);
}

}  // namespace Platform::UI
