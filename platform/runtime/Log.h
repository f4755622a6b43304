#pragma once
// The engine log: spdlog underneath, plus listeners so tests can see what was said.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Object;

class Log {
public:
    // Debug lines reach the listeners but not the console (details a developer may want).
    enum class Level { Info, Warning, Error, Debug };
    using Listener = std::function<void(Level, const std::string&)>;

    static void Debug(std::string_view message, const Object* context = nullptr);
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Write(Level level, std::string_view message, const Object* context = nullptr);

    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    // Silences the console (tests keep it quiet); listeners still hear everything.
    static void SetConsole(bool enabled);
};

// Collects log lines while alive; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    struct Line {
        Log::Level level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    bool ContainsExactly(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    int id_;
    std::vector<Line> lines_;
};

}  // namespace Platform
