/*
 * Collects requested paths in a pending list that Flush later empties through the writer, with one
 * warning per instance when no writer is set.
 */
#include "platform/render/ScreenCapture.h"

#include <algorithm>

#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace Platform {

bool ScreenCapture::Capture(const std::string& path) {
    if (!writer_) {
        // Said once: a capture key held down asks every frame.
        if (!warned_)
            Log::Warning("Screen capture: there is no display to capture (headless); " + path + " not written");
        warned_ = true;
        return false;
    }
    if (std::find(pending_.begin(), pending_.end(), path) == pending_.end()) pending_.push_back(path);
    return true;
}

int ScreenCapture::Flush() {
    std::vector<std::string> paths;
    // Swapping empties the queue before any writing, so a request made from inside the writer
    // waits for the next Flush and a failed path is not retried.
    paths.swap(pending_);
    int written = 0;
    for (const std::string& p : paths)
        if (writer_ && writer_(p)) ++written;
    return written;
}

ScreenCapture& ScreenCapture::Current() {
    return World::Current().Get<ScreenCapture>();
}

}  // namespace Platform
