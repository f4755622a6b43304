#pragma once
// A texture (a camera's render target, say) stretched over the element's rectangle.
#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/ITexture.h"

namespace Platform::UI {

class RawImage : public Graphic {
public:
    std::shared_ptr<ITexture> texture;
    Rect uvRect{0, 0, 1, 1};

    void PopulateMesh(UIMesh& mesh, const Rect& rect, float pixelsPerUnit) override;
};

}  // namespace Platform::UI
