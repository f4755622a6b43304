#pragma once
// What a raw image shows: any GL texture (a render target, an uploaded picture). Texture
// coordinate v = 0 is the bottom row, as with GL render targets. The renderer's texture types
// implement this; the interface never owns the GL object.
namespace Platform::UI {

class ITexture {
public:
    virtual ~ITexture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual unsigned glId() const = 0;  // 0 while not created: drawn as plain colour
};

}  // namespace Platform::UI
