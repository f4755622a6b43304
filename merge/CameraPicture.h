#pragma once
// A camera's render texture as a picture for a screen-space raw image: the grid's camera draws
// into it and the workshop's display shows it.
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/ui/ITexture.h"

namespace Racer {

class CameraPicture : public Platform::UI::ITexture {
public:
    explicit CameraPicture(Platform::RenderTexturePtr t) : texture_(std::move(t)) {}
    int width() const override { return texture_ ? texture_->width() : 0; }
    int height() const override { return texture_ ? texture_->height() : 0; }
    unsigned glId() const override {
        auto* rs = Platform::RenderSystem::Current();
        return rs && texture_ ? rs->TextureId(texture_) : 0;
    }

private:
    Platform::RenderTexturePtr texture_;
};

}  // namespace Racer
