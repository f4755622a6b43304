/*
 * Emits one tinted quad over the whole rectangle, mapped to uvRect; a texture without a GL name is
 * left out of the quad's reference.
 */
#include "platform/ui/RawImage.h"

namespace Platform::UI {

void RawImage::PopulateMesh(UIMesh& mesh, const Rect& rect, float /*pixelsPerUnit*/) {
    UITextureRef tex;
    if (texture && texture->glId() != 0) tex.external = texture.get();
    mesh.AddQuad(tex, rect.min(), rect.max(), uvRect.min(), uvRect.max(), color);
}

}  // namespace Platform::UI
