// The deadlines the suite's child processes run under: a command that ends gives its code and
// output, one that hangs (itself or through what it left behind) is killed with its whole group
// at its deadline, and a forked child never outlives the scope that holds it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/Child.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Whether pid is gone or left only as a zombie (no longer running).
bool Ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const auto paren = line.rfind(')');
    return paren != std::string::npos && paren + 2 < line.size() && line[paren + 2] == 'Z';
}

TEST(ChildTest, ACommandThatEndsGivesItsCodeAndOutput) {
    const struct {
        const char* command;
        int code;
        const char* out;
    } cases[] = {
        {"echo one; echo two", 0, "one\ntwo\n"},
        {"echo partial; exit 3", 3, "partial\n"},
        {"read line; echo \"[$line]\"", 0, "[]\n"},  // standard input is empty, never the terminal
        {"exec /no/such/program 2>/dev/null", 127, ""},
    };
    for (const auto& c : cases) {
        const auto r = TestSupport::Run(c.command, 20s);
        EXPECT_FALSE(r.timedOut) << c.command;
        EXPECT_EQ(r.code, c.code) << c.command;
        EXPECT_EQ(r.out, c.out) << c.command;
    }
}

TEST(ChildTest, ACommandThatHangsIsKilledAtItsDeadline) {
    const auto start = Clock::now();
    const auto r = TestSupport::Run("echo begun; sleep 30", 300ms);
    EXPECT_TRUE(r.timedOut);
    EXPECT_EQ(r.code, -1);
    EXPECT_EQ(r.out, "begun\n") << "what it wrote before the deadline is kept";
    EXPECT_LT(Clock::now() - start, 20s) << "it waited for the command instead of its deadline";
}

// A shell that ends at once but leaves a process holding its output: the deadline ends the
// wait for the output, and the whole group goes, the one left behind included.
TEST(ChildTest, WhatACommandLeavesBehindGoesWithItAtTheDeadline) {
    const auto r = TestSupport::Run("sleep 30 & echo $!", 300ms);
    EXPECT_TRUE(r.timedOut);
    const pid_t left = static_cast<pid_t>(std::stol(r.out));
    ASSERT_GT(left, 1);
    bool ended = false;
    for (int i = 0; i < 2000 && !(ended = Ended(left)); ++i) std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(ended) << "process " << left << " was left running";
}

TEST(ChildTest, AForkedChildIsKilledAndReapedWhenItsScopeEnds) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        pause();  // never ends by itself
        _exit(0);
    }
    {
        TestSupport::ChildGuard child(pid);
        bool timedOut = false;
        const int status = child.Wait(TestSupport::Deadline(100ms), &timedOut);
        EXPECT_TRUE(timedOut);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, WNOHANG), -1) << "not reaped";
    EXPECT_EQ(errno, ECHILD);
}

TEST(ChildTest, ReadsFromASilentPipeGiveUpAtTheDeadline) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], "whole\npart", 10), 10);
    std::string line;
    EXPECT_TRUE(TestSupport::ReadLineBefore(fds[0], line, TestSupport::Deadline(1s)));
    EXPECT_EQ(line, "whole\n");
    EXPECT_FALSE(TestSupport::ReadLineBefore(fds[0], line, TestSupport::Deadline(100ms))) << "no whole line";
    int value = 0;
    EXPECT_FALSE(TestSupport::ReadBefore(fds[0], &value, sizeof value, TestSupport::Deadline(100ms)));
    close(fds[1]);
    EXPECT_FALSE(TestSupport::ReadBefore(fds[0], &value, sizeof value, TestSupport::Deadline(1s)))
        << "the writer closed";
    close(fds[0]);
}

}  // namespace
