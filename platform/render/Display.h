#pragma once
// The window and its OpenGL 3.3 core context (SDL2 + libepoxy). Windowed: a resizable,
// high-DPI aware window. Offscreen: SDL's "offscreen" video driver (EGL on Mesa), else a
// hidden window under whatever driver is available. Headless runs make no Display at all.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace Platform {

class Display {
public:
    enum class Mode { Windowed, Offscreen };
    struct Settings {
        Mode mode = Mode::Windowed;
        int width = 540;  // window units (portrait by default)
        int height = 960;
        std::string title = "Blueprint Racer";
        bool vsync = false;  // the frame loop paces itself
        // Only screen cameras drawing straight into the window at full size use its depth
        // buffer; a window whose 3D picture is drawn smaller and stretched can go without one
        // (a full-size depth buffer is megabytes on a software rasteriser).
        bool depthBuffer = true;
    };

    // Null, with the reason in `error`, when no window or no GL 3.3 context can be made.
    static std::unique_ptr<Display> Open(const Settings& settings, std::string* error = nullptr);
    // Changes every time a GL context is made. GL names cached outside a render system (sprite
    // and font textures of the panels) are only valid for the context they were made in.
    static unsigned ContextGeneration() { return contextGeneration_; }
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Polls SDL events: a quit request asks the current World to quit, a resize updates the
    // size; then every event goes to the listeners (input, application notifications).
    void PumpEvents();
    int AddEventListener(std::function<void(const SDL_Event&)> listener);
    void RemoveEventListener(int id);

    // Shows the frame drawn since the last call, then waits until the frame before it is
    // complete. Without the wait nothing ever makes the driver finish a frame when swapping does
    // not (the offscreen driver), and it keeps every frame's commands and uploads: memory grew by
    // megabytes a frame. One frame stays in flight, so the CPU still overlaps the rasteriser.
    void Present();
    // The drawn frame as RGBA bytes, top row first (read before Present).
    std::vector<std::uint8_t> ReadPixels() const;
    // PNG of ReadPixels(); false (with the reason in `why` and a log line) when it cannot be
    // written whole: every write and the closing are checked (a full disk fails there).
    bool SaveScreenshot(const std::string& path, std::string* why = nullptr) const;

    Mode mode() const { return mode_; }
    // Drawable size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // Window size in window units (smaller than the drawable on high-DPI screens).
    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }
    const std::string& videoDriver() const { return driver_; }
    const std::string& glRenderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    // Makes this display's context current (the GL calls of the renderer need it).
    void MakeCurrent();

private:
    static inline unsigned contextGeneration_ = 0;
    Display() = default;
    bool Create(const Settings& s, const char* driver, bool hidden, std::string& error);
    void Destroy();
    void UpdateSize();

    struct Listener {
        int id;
        std::function<void(const SDL_Event&)> fn;
    };
    Mode mode_ = Mode::Windowed;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    void* frameFence_ = nullptr;  // GLsync placed after the last presented frame
    bool sdlStarted_ = false;
    int width_ = 0, height_ = 0, windowWidth_ = 0, windowHeight_ = 0;
    std::string driver_, renderer_;
    std::vector<Listener> listeners_;
    int nextListener_ = 1;
};

}  // namespace Platform
