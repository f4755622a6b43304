#pragma once
// Capture of the screen to a file. Game code asks for a capture; the owner of the display writes
// it once the frame has been drawn and before it is shown (a frame is only complete then). Each
// world has its own (World::Get<ScreenCapture>()); without a writer (headless) nothing can be
// captured and a request says so.
#include <functional>
#include <string>
#include <vector>

namespace Platform {

class ScreenCapture {
public:
    // Writes the drawn frame to a PNG file; false when it could not.
    using Writer = std::function<bool(const std::string& path)>;

    // Set by whoever owns the display; none takes it away.
    void SetWriter(Writer writer) { writer_ = std::move(writer); }
    bool available() const { return static_cast<bool>(writer_); }

    // The frame being drawn goes to `path` once it is drawn. False, with a warning, when there
    // is no display to capture. Asking twice in a frame for one path writes it once.
    bool Capture(const std::string& path);
    // Writes every capture asked for since the last call; returns how many were written. The
    // display's owner calls it after the frame is drawn.
    int Flush();
    const std::vector<std::string>& pending() const { return pending_; }

    static ScreenCapture& Current();

private:
    Writer writer_;
    std::vector<std::string> pending_;
    bool warned_ = false;
};

}  // namespace Platform
