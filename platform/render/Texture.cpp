/*
 * Implements pixel access for CPU-side textures and the size rules for render targets. Writing
 * pixels leaves the version alone, so Apply must follow a batch of writes to mark them as changed.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {
std::uint8_t Byte(float v) {
    // Clamps, then rounds to nearest: 0.5 gives 127.5 and is stored as 128, while 1.7 is stored as
    // 255.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Texture2D::Texture2D(int width, int height, Format format)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), format_(format) {
    // Sized from the clamped members rather than the arguments, so a 0 x 0 request still holds one
    // pixel, with its bytes at 255.
    pixels_.assign(static_cast<size_t>(width_) * height_ * (format == Format::RGBA8 ? 4 : 1), 255);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const size_t i = static_cast<size_t>(y) * width_ + x;
    if (format_ == Format::R8) {
        pixels_[i] = Byte(c.r);
        return;
    }
    pixels_[i * 4 + 0] = Byte(c.r);
    pixels_[i * 4 + 1] = Byte(c.g);
    pixels_[i * 4 + 2] = Byte(c.b);
    pixels_[i * 4 + 3] = Byte(c.a);
}

Color Texture2D::GetPixel(int x, int y) const {
    // Reads outside the texture return the nearest edge pixel, whereas SetPixel ignores writes
    // there.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const size_t i = static_cast<size_t>(y) * width_ + x;
    if (format_ == Format::R8) {
        const float v = pixels_[i] / 255.0f;
        return {v, v, v, 1};
    }
    return {pixels_[i * 4] / 255.0f, pixels_[i * 4 + 1] / 255.0f, pixels_[i * 4 + 2] / 255.0f,
            pixels_[i * 4 + 3] / 255.0f};
}

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), depthBits_(depthBits) {}

void RenderTexture::SetSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

}  // namespace Platform
