#pragma once
// Runs a check in a forked child: for what must not touch the test process (a mount namespace
// of its own, dropped privileges) or may hang. The child's findings come back through a pipe;
// a child that is not done by the deadline is killed, so the test cannot hang.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <functional>
#include <string>

namespace PrefsTesting {

struct ChildResult {
    bool finished = false;  // false: killed at the deadline
    int code = -1;          // exit code when it finished
    std::string said;       // what the child wrote back
};

// `body` runs in the child and returns what went wrong (empty: nothing). Exit code 0 with
// nothing said is success; `body` may also _exit with a code of its own (kSkipped).
inline constexpr int kSkipped = 77;

inline ChildResult RunInChild(const std::function<std::string()>& body, int seconds = 30) {
    ChildResult r;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return r;
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return r;
    }
    if (child == 0) {
        close(fds[0]);
        // Nothing may leave the child but through _exit: it must not go on running tests.
        std::string said;
        try {
            said = body();
        } catch (const std::exception& e) {
            said = std::string("threw: ") + e.what();
        } catch (...) {
            said = "threw";
        }
        size_t at = 0;
        while (at < said.size()) {
            const ssize_t n = write(fds[1], said.data() + at, said.size() - at);
            if (n <= 0) break;
            at += static_cast<size_t>(n);
        }
        _exit(said.empty() ? 0 : 1);
    }
    close(fds[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    char buf[4096];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) break;
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;  // the child closed its end: it is exiting
        r.said.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    // The pipe closed, so the child is ending; give it the rest of its time, then kill it.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            r.said += "(killed at the deadline of " + std::to_string(seconds) + " s)";
            return r;
        }
        usleep(10000);
    }
    r.finished = WIFEXITED(status);
    r.code = r.finished ? WEXITSTATUS(status) : -1;
    return r;
}

// In the child: a private mount namespace with a tmpfs of `kib` KiB on `dir`, gone with the
// child. False when this process may not mount (not root, or no such privilege).
inline bool MountTmpfs(const std::string& dir, int kib) {
    if (unshare(CLONE_NEWNS) != 0) return false;
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    const std::string options = "size=" + std::to_string(kib) + "k,mode=0700";
    return mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

// In the child: makes the tmpfs on `dir` read-only (for root too) or writable again.
inline bool RemountTmpfs(const std::string& dir, int kib, bool readOnly) {
    const std::string options = "size=" + std::to_string(kib) + "k";
    return mount("tmpfs", dir.c_str(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0), options.c_str()) == 0;
}

}  // namespace PrefsTesting
