/*
 * Sends each log line to spdlog while the console is on, then to the registered listeners. The
 * four level functions forward to Write, which snapshots the shared state under its mutex and does
 * its output after releasing it. LogCapture is one such listener: it registers on construction,
 * stores the lines it receives and searches them on request.
 */
#include "platform/runtime/Log.h"

#include <spdlog/spdlog.h>

#include <map>
#include <mutex>

#include "platform/runtime/Object.h"

namespace Platform {
namespace {
// Worker threads (the race simulator, the stores' writers) log too; listeners are called outside
// the lock, on the thread that logs.
struct LogState {
    std::mutex mutex;
    std::map<int, Log::Listener> listeners;
    int next = 1;
    bool console = true;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

void Log::Write(Level level, std::string_view message, const Object* context) {
    auto& s = State();
    std::string text(message);
    bool console = false;
    std::map<int, Log::Listener> copy;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        console = s.console;
        // Because listeners run from this copy, one may log or add and remove listeners without
        // deadlocking on the non-recursive mutex; its changes count from the next write.
        copy = s.listeners;
    }
    if (console) {
        const std::string ctx = context ? " (" + context->name + ")" : std::string();
        switch (level) {
            case Level::Info:
                spdlog::info("{}{}", text, ctx);
                break;
            case Level::Warning:
                spdlog::warn("{}{}", text, ctx);
                break;
            case Level::Error:
                spdlog::error("{}{}", text, ctx);
                break;
            case Level::Debug:
                spdlog::debug("{}{}", text, ctx);
                break;
        }
    }
    for (auto& [id, l] : copy) l(level, text);
}
void Log::Debug(std::string_view m, const Object* c) {
    Write(Level::Debug, m, c);
}
void Log::Info(std::string_view m, const Object* c) {
    Write(Level::Info, m, c);
}
void Log::Warning(std::string_view m, const Object* c) {
    Write(Level::Warning, m, c);
}
void Log::Error(std::string_view m, const Object* c) {
    Write(Level::Error, m, c);
}
int Log::AddListener(Listener l) {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Ids start at 1 and are not reused, and the map iterates by ascending id, so listeners run in
    // the order added.
    s.listeners[s.next] = std::move(l);
    return s.next++;
}
void Log::RemoveListener(int id) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().listeners.erase(id);
}
void Log::SetConsole(bool enabled) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().console = enabled;
}

LogCapture::LogCapture() {
    // The lambda holds this, so the object must stay at one address and unregister before it dies.
    id_ = Log::AddListener([this](Log::Level l, const std::string& t) { lines_.push_back({l, t}); });
}
LogCapture::~LogCapture() {
    Log::RemoveListener(id_);
}
bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}
bool LogCapture::ContainsExactly(std::string_view text) const {
    for (auto& l : lines_)
        if (l.text == text) return true;
    return false;
}
// Counts matching lines, not occurrences: the line "a a" adds one for "a".
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace Platform
