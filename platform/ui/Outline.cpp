/*
 * Rebuilds a graphic's mesh as four offset shadow copies with the original on top.
 */
#include "platform/ui/Outline.h"

#include <initializer_list>
#include <utility>

namespace Platform::UI {

void Outline::ModifyMesh(UIMesh& mesh) {
    UIMesh src = std::move(mesh);
    mesh.Clear();
    const Vector2 d = effectDistance;
    for (const Vector2 o : {Vector2(d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)})
        AppendShadow(src, mesh, effectColor, o, useGraphicAlpha);
    // Appended last, since parts draw in order and later ones cover earlier.
    AppendOriginal(src, mesh);
}

}  // namespace Platform::UI
