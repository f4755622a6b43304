#pragma once
// The size of the screen in pixels (the drawable, which a high-DPI display makes larger than
// the window). The display keeps it current; headless runs keep the portrait default.
namespace Engine {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    // Drawable pixels per window unit (1 without high DPI).
    static float pixelScale() { return pixelScale_; }
    static void SetSize(int w, int h, float pixelScale = 1.0f) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
        pixelScale_ = pixelScale > 0 ? pixelScale : 1.0f;
    }

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline float pixelScale_ = 1.0f;
};

}  // namespace Engine
