/*
 * Opens an SDL window with an OpenGL 3.3 core context, passes its events on, shows frames and
 * saves them as PNG. Open runs Create, which starts SDL video, then makes the window, then the
 * context; when a step after the video start fails, Destroy undoes the earlier ones, so another
 * attempt begins from nothing. UpdateSize sets the pixel size that ReadPixels, and through it
 * SaveScreenshot, relies on. Within a frame, pixels have to be read after drawing but before
 * Present, because a swap leaves the back buffer's contents undefined.
 */
#include "platform/render/Display.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <fcntl.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>

// The leak check's scan of dynamic thread-local storage trips over the driver's (a crash in its
// tracer with this glibc); the driver's blocks are suppressed anyway, so that scan is left out.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

// The GL driver (Mesa's loaders, its rasteriser and LLVM) keeps what it allocates at start-up for
// the life of the process; those blocks are not ours to free. Its modules are pinned in memory
// (below) so the leak check can still name them at exit.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:libgallium\nleak:_dri.so\nleak:libLLVM\n";
}

namespace {
// Runs after a successful Create, when the driver's modules are already loaded. RTLD_NOLOAD makes
// dlopen find only modules present in the process, and RTLD_NODELETE keeps those mapped even after
// SDL lets go of them.
void PinDriverModules() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* n = info->dlpi_name;
            if (n && (std::strstr(n, "_dri.so") || std::strstr(n, "libgallium") || std::strstr(n, "libLLVM") ||
                      std::strstr(n, "_mesa.so")))
                dlopen(n, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero tells dl_iterate_phdr to go on to the next module; any other value would end
            // the walk.
            return 0;
        },
        nullptr);
}
}  // namespace
#endif

namespace Platform {

std::unique_ptr<Display> Display::Open(const Settings& s, std::string* error) {
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<Display> d(new Display());
    d->mode_ = s.mode;
    std::string why;
    bool ok = false;
    if (s.mode == Mode::Offscreen) {
        ok = d->Create(s, "offscreen", false, why);
        // Both reasons are kept when the two attempts fail: if neither can start SDL video, the
        // text reads "offscreen video driver: ...; hidden window: default video driver: ...".
        if (!ok) {
            std::string second;
            ok = d->Create(s, nullptr, true, second);
            if (!ok) why += "; hidden window: " + second;
        }
    } else {
        ok = d->Create(s, nullptr, false, why);
    }
    if (!ok) {
        if (error) *error = why;
        return nullptr;
    }
#if defined(__SANITIZE_ADDRESS__)
    PinDriverModules();
#endif
    return d;
}

bool Display::Create(const Settings& s, const char* driver, bool hidden, std::string& error) {
    Destroy();
    // SDL reads this hint while starting its video subsystem, so it has to be set before that
    // call. It is cleared on success and failure alike, or the second attempt in Open would be
    // tied to the same driver.
    if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string(driver ? driver : "default") + " video driver: " + SDL_GetError();
        if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
        return false;
    }
    if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, "");  // later opens choose for themselves
    // Set only once the start has succeeded, so that Destroy balances each successful start with
    // exactly one quit.
    sdlStarted_ = true;
    driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (s.mode == Mode::Windowed && (driver_ == "offscreen" || driver_ == "dummy")) {
        // SDL falls back to these when there is no display: a window nobody can see.
        error = "no display to show a window on (SDL could only start its " + driver_ +
                " driver); use --offscreen or --headless";
        Destroy();
        return false;
    }
    // These attributes apply to windows and contexts made afterwards, so they must come before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, s.depthBuffer ? 24 : 0);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (s.mode == Mode::Windowed) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ =
        SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    if (!window_) {
        error = driver_ + " window: " + SDL_GetError();
        Destroy();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = driver_ + " GL 3.3 core context: " + SDL_GetError();
        Destroy();
        return false;
    }
    // Creating the context also made it current, which epoxy needs in order to ask for its
    // version.
    if (epoxy_gl_version() < 33) {
        error = driver_ + ": the context is older than GL 3.3";
        Destroy();
        return false;
    }
    // Counted only for a context that passed the version check. Caches of GL names compare this
    // number to learn that their names belong to an earlier context.
    ++contextGeneration_;
    SDL_GL_SetSwapInterval(s.vsync ? 1 : 0);
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    renderer_ = r ? r : "";
    UpdateSize();
    Log::Info("Display: " + driver_ + " driver, " + renderer_ + ", " + std::to_string(width_) + "x" +
              std::to_string(height_));
    return true;
}

// Releases in reverse order of creation: fence, context, window, SDL video. Each member is cleared
// as it goes, so calling this again, as the destructor does after a failed Create, does nothing.
void Display::Destroy() {
    if (frameFence_ && context_) {
        // A fence belongs to its context, which must be current for the delete to reach it.
        MakeCurrent();
        glDeleteSync(static_cast<GLsync>(frameFence_));
    }
    frameFence_ = nullptr;
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    sdlStarted_ = false;
}

Display::~Display() {
    Destroy();
}

void Display::MakeCurrent() {
    if (window_ && context_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void Display::UpdateSize() {
    if (!window_) return;
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    // Without a usable drawable size, one pixel per window unit is assumed.
    if (width_ <= 0 || height_ <= 0) {
        width_ = windowWidth_;
        height_ = windowHeight_;
    }
    // The last argument is pixels per window unit: a 540 wide window with a 1080 pixel drawable
    // gives 2.0. A zero window width gives 1.0 instead of a division by zero.
    Screen::SetSize(width_, height_, windowWidth_ > 0 ? static_cast<float>(width_) / windowWidth_ : 1.0f);
}

void Display::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            if (World* w = World::TryCurrent()) w->RequestQuit();
        } else if (e.type == SDL_WINDOWEVENT &&
                   (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
            UpdateSize();
        }
        // Iterating over a copy lets a listener add or remove listeners while it runs; such a
        // change takes effect from the next event.
        const auto copy = listeners_;
        for (const auto& l : copy) l.fn(e);
    }
}

int Display::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    // Ids count up and are not reused after a removal, so an old id cannot remove a newer
    // listener.
    const int id = nextListener_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void Display::RemoveEventListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

// Frame 1 swaps and leaves a fence; frame 2 swaps, waits for frame 1's fence, then leaves its own.
// The first call therefore has nothing to wait for.
void Display::Present() {
    if (!window_ || !context_) return;
    SDL_GL_SwapWindow(window_);
    if (frameFence_) {
        // Flushes, so the wait cannot stall on commands that were never submitted; a frame
        // that takes longer than a second is let go (the next fence still bounds the backlog).
        glClientWaitSync(static_cast<GLsync>(frameFence_), GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000ull);
        glDeleteSync(static_cast<GLsync>(frameFence_));
    }
    frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

std::vector<std::uint8_t> Display::ReadPixels() const {
    std::vector<std::uint8_t> px(static_cast<size_t>(width_) * height_ * 4);
    if (!window_ || px.empty()) return px;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL rows run bottom to top; images run top to bottom.
    const size_t row = static_cast<size_t>(width_) * 4;
    // Swaps rows from the outside in: with height 5, rows 0 and 4, then 1 and 3, while row 2 stays
    // in place.
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(px.begin() + static_cast<long>(y * row), px.begin() + static_cast<long>((y + 1) * row),
                         px.begin() + static_cast<long>((height_ - 1 - y) * row));
    return px;
}

bool Display::SaveScreenshot(const std::string& path, std::string* why) const {
    auto fail = [&](const std::string& reason) {
        Log::Error("Could not write screenshot " + path + ": " + reason);
        if (why) *why = reason;
        return false;
    };
    const auto px = ReadPixels();
    if (px.empty()) return fail("there is no picture");
    int size = 0;
    unsigned char* png = stbi_write_png_to_mem(px.data(), width_ * 4, width_, height_, 4, &size);
    if (!png) return fail("it could not be encoded");
    // stb's own file writer ignores failed writes; this one checks each and the closing.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        STBIW_FREE(png);
        return fail(std::strerror(errno));
    }
    const unsigned char* at = png;
    size_t left = static_cast<size_t>(size);
    int error = 0;
    while (left > 0) {
        // A write may take only part of the data, so the pointer and the remainder advance by what
        // was accepted. A result of zero counts as an I/O error, or the loop could spin forever.
        const ssize_t n = ::write(fd, at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            break;
        }
        at += n;
        left -= static_cast<size_t>(n);
    }
    STBIW_FREE(png);
    // The close can report a write error that was delayed until then; an error from the loop came
    // first and is the one kept.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) return fail(std::strerror(error));
    return true;
}

}  // namespace Platform
