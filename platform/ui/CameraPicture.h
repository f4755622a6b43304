#pragma once
// A camera's render texture as a picture for a screen-space raw image: the renderer's texture
// behind the panels' picture interface (the versus panel shows each car's snapshot camera so).
// It sits with the panels, the layer that sees both the renderer and its own picture interface.
#include <utility>

#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/ui/ITexture.h"

namespace Platform::UI {

class CameraPicture : public ITexture {
public:
    explicit CameraPicture(RenderTexturePtr t) : texture_(std::move(t)) {}
    int width() const override { return texture_ ? texture_->width() : 0; }
    int height() const override { return texture_ ? texture_->height() : 0; }
    unsigned glId() const override {
        auto* rs = RenderSystem::Current();
        return rs && texture_ ? rs->TextureId(texture_) : 0;
    }

private:
    RenderTexturePtr texture_;
};

}  // namespace Platform::UI
