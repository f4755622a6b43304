#include "tests/support/Child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace TestSupport {
namespace {

// Waits for fd to be readable until the deadline; false once it passed.
bool Readable(int fd, const Deadline& deadline) {
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int n = poll(&p, 1, deadline.remainingMs());
        if (n > 0) return true;
        if (n == 0) return false;
        if (errno != EINTR) return false;
    }
}

// Whether pid has ended, without reaping it.
bool Ended(pid_t pid) {
    siginfo_t info{};
    for (;;) {
        if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0) return info.si_pid == pid;
        if (errno != EINTR) return true;  // not ours to wait for any more
    }
}

// Reaps a child that has ended or was sent SIGKILL (which it cannot catch), so this wait is short.
void Reap(pid_t pid, int& status) {
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

#ifndef BR_TEST_TIME_SCALE
#define BR_TEST_TIME_SCALE 1
#endif

Deadline::Deadline(std::chrono::milliseconds budget)
    : end_(std::chrono::steady_clock::now() + budget * BR_TEST_TIME_SCALE) {}

int Deadline::remainingMs() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end_ - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

CommandResult Run(const std::string& commandLine, std::chrono::milliseconds budget) {
    CommandResult result;
    const Deadline deadline(budget);
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return result;
    const pid_t pid = fork();
    if (pid < 0) {
        close(out[0]);
        close(out[1]);
        return result;
    }
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec: the test process has threads.
        setpgid(0, 0);
        const int null = open("/dev/null", O_RDONLY);
        if (null >= 0) dup2(null, STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        execl("/bin/sh", "sh", "-c", commandLine.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    setpgid(pid, pid);  // also here, so the group exists before a kill whichever runs first
    close(out[1]);
    char buf[4096];
    // Until every writer closed the output (a grandchild may hold it after the shell ended).
    bool closed = false;
    while (!closed && Readable(out[0], deadline)) {
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n > 0)
            result.out.append(buf, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            closed = true;
    }
    close(out[0]);
    bool ended = false;
    while (!(ended = Ended(pid)) && !deadline.passed()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The group is killed while its leader is not yet reaped, so its id cannot name anyone else.
    if (!ended || !closed) {
        result.timedOut = true;
        kill(-pid, SIGKILL);
    }
    int status = 0;
    Reap(pid, status);
    if (!result.timedOut && WIFEXITED(status)) result.code = WEXITSTATUS(status);
    return result;
}

int ChildGuard::Wait(const Deadline& deadline, bool* timedOut) {
    if (timedOut) *timedOut = false;
    if (reaped_ || pid_ <= 0) return status_;
    while (!Ended(pid_)) {
        if (deadline.passed()) {
            if (timedOut) *timedOut = true;
            return Kill();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Reap(pid_, status_);
    reaped_ = true;
    return status_;
}

int ChildGuard::Kill() {
    if (reaped_ || pid_ <= 0) return status_;
    kill(pid_, SIGKILL);
    Reap(pid_, status_);
    reaped_ = true;
    return status_;
}

bool ReadBefore(int fd, void* data, size_t size, const Deadline& deadline) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        if (!Readable(fd, deadline)) return false;
        const ssize_t n = read(fd, p, size);
        if (n == 0) return false;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool ReadLineBefore(int fd, std::string& line, const Deadline& deadline) {
    line.clear();
    for (char c = 0; ReadBefore(fd, &c, 1, deadline);) {
        line.push_back(c);
        if (c == '\n') return true;
    }
    return false;
}

}  // namespace TestSupport
