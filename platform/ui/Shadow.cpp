/*
 * Rebuilds a mesh with recoloured, offset copies placed ahead of the original vertices, so the
 * copies lie behind. Both effects move the mesh aside, clear it, append the copies per texture,
 * and append the originals last.
 */
#include "platform/ui/Shadow.h"

#include "platform/ui/Outline.h"

namespace Platform::UI {

void Shadow::AppendShadow(const UIMesh& source, UIMesh& out, const Color& color, const Vector2& d, bool useAlpha) {
    for (const UIMesh::Part& p : source.parts) {
        auto& v = out.For(p.texture);
        v.reserve(v.size() + p.vertices.size());
        // Iterates by value, so the source stays unchanged and Outline can read it four times.
        for (UIVertex x : p.vertices) {
            x.position += d;
            // The tint replaces the vertex colour; only alpha may combine, so 0.5 over a
            // half-transparent vertex gives 0.25.
            x.color = Color(color.r, color.g, color.b, color.a * (useAlpha ? x.color.a : 1.0f));
            v.push_back(x);
        }
    }
}

namespace {
void AppendOriginal(const UIMesh& source, UIMesh& out) {
    for (const UIMesh::Part& p : source.parts) {
        auto& v = out.For(p.texture);
        v.insert(v.end(), p.vertices.begin(), p.vertices.end());
    }
}
}  // namespace

void Shadow::ModifyMesh(UIMesh& mesh) {
    UIMesh src = std::move(mesh);
    mesh.Clear();
    AppendShadow(src, mesh, effectColor, effectDistance, useGraphicAlpha);
    AppendOriginal(src, mesh);
}

void Outline::ModifyMesh(UIMesh& mesh) {
    UIMesh src = std::move(mesh);
    mesh.Clear();
    const Vector2 d = effectDistance;
    // One copy per diagonal, so the mesh ends up with five times its vertices.
    for (const Vector2 o : {Vector2(d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)})
        AppendShadow(src, mesh, effectColor, o, useGraphicAlpha);
    AppendOriginal(src, mesh);
}

}  // namespace Platform::UI
