#pragma once
// Textures. Pixels live on the CPU and the renderer uploads them when it first needs them
// (and again after a change), so textures can be made and filled headless.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Types.h"

namespace Platform {

class Texture2D {
public:
    enum class Format { RGBA8, R8 };  // R8: one coverage channel (glyph atlases)
    enum class FilterMode { Point, Bilinear };

    Texture2D(int width, int height, Format format = Format::RGBA8);
    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return format_; }
    FilterMode filterMode = FilterMode::Bilinear;
    bool repeat = false;

    // Rows bottom to top; 4 bytes a pixel for RGBA8, 1 for R8.
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;
    // Marks the pixels changed so the GPU copy is rebuilt.
    void Apply() { ++version_; }
    std::uint64_t version() const { return version_; }

private:
    int width_, height_;
    Format format_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
};

// A colour target with an optional depth buffer that a camera can render into.
class RenderTexture {
public:
    RenderTexture(int width, int height, int depthBits = 16);
    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depthBits_; }
    // Changing the size takes effect at the next Create.
    void SetSize(int width, int height);
    void Create() {
        created_ = true;
        ++version_;
    }
    void Release() {
        created_ = false;
        ++version_;
    }
    bool IsCreated() const { return created_; }
    std::uint64_t version() const { return version_; }

private:
    int width_, height_, depthBits_;
    bool created_ = false;
    std::uint64_t version_ = 1;
};

using Texture2DPtr = std::shared_ptr<Texture2D>;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace Platform
