#pragma once
// Child processes for tests, each with a deadline of its own: a child that hangs is killed and
// reaped, so a test that starts one always ends, and never leaves it running.
#include <sys/types.h>

#include <chrono>
#include <string>

namespace TestSupport {

// A point in time a test's waits give up at. The budget is scaled by the build's time factor
// (BR_TEST_TIME_SCALE: sanitizer builds run several times slower).
class Deadline {
public:
    explicit Deadline(std::chrono::milliseconds budget);
    bool passed() const { return std::chrono::steady_clock::now() >= end_; }
    // Milliseconds left, 0 once passed (the form poll() takes).
    int remainingMs() const;

private:
    std::chrono::steady_clock::time_point end_;
};

// What a command did: its exit code (-1 when it did not exit by itself), its standard output,
// and whether the deadline killed it.
struct CommandResult {
    int code = -1;
    std::string out;
    bool timedOut = false;
};

// Runs a command line through /bin/sh in a process group of its own, standard input empty,
// standard output captured (standard error as the command line redirects it). At the deadline
// the whole group is killed.
CommandResult Run(const std::string& commandLine, std::chrono::milliseconds deadline = std::chrono::seconds(40));

// A forked child, killed and reaped on every way out of the scope that owns it (a failed
// assertion included), so no child outlives its test and no teardown waits on one.
class ChildGuard {
public:
    explicit ChildGuard(pid_t pid) : pid_(pid) {}
    ~ChildGuard() { Kill(); }
    ChildGuard(const ChildGuard&) = delete;
    ChildGuard& operator=(const ChildGuard&) = delete;

    // Waits for the child to end by itself until the deadline, then kills it. The wait status
    // (as waitpid gives it); timedOut says whether the deadline ended it.
    int Wait(const Deadline& deadline, bool* timedOut = nullptr);
    // Kills the child now and reaps it; its wait status.
    int Kill();

private:
    pid_t pid_;
    int status_ = 0;
    bool reaped_ = false;
};

// Reads exactly `size` bytes from fd, waiting no later than the deadline; false when the
// deadline passed or the writer closed first.
bool ReadBefore(int fd, void* data, size_t size, const Deadline& deadline);
// Reads one line (its '\n' kept) the same way; false with no whole line.
bool ReadLineBefore(int fd, std::string& line, const Deadline& deadline);

}  // namespace TestSupport
