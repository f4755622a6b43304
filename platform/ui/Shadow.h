#pragma once
// A drop shadow: draws the graphic's mesh once more behind it, offset by effectDistance, in
// effectColor (its alpha times the graphic's vertex alpha when useGraphicAlpha).
#include "platform/ui/Graphic.h"

namespace Platform::UI {

class Shadow : public BaseMeshEffect {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    bool useGraphicAlpha = true;

    void ModifyMesh(UIMesh& mesh) override;

protected:
    // Copies mesh's vertices (as they were before this effect ran) offset by d, in front of them.
    static void AppendShadow(const UIMesh& source, UIMesh& out, const Color& color, const Vector2& d, bool useAlpha);
    // Copies mesh's vertices as they were, in front of what the effect added.
    static void AppendOriginal(const UIMesh& source, UIMesh& out);
};

}  // namespace Platform::UI
