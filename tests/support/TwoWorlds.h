#pragma once
// Runs one body on two threads at once, each thread with a world of its own made current on
// it, the way the race simulator runs its races. State the two reach without a lock or a slot
// of their own world shows as a report of the thread sanitizer (the tsan preset), and as a
// failed check where one world sees a value the other wrote. The threads do bounded work, so
// the joins end.
#include <functional>
#include <thread>

#include "platform/runtime/World.h"

namespace TestSupport {

inline void OnTwoWorlds(const std::function<void(int thread, Platform::World& world)>& body) {
    auto run = [&body](int k) {
        Platform::World world;
        body(k, world);
    };
    std::thread a(run, 0), b(run, 1);
    a.join();
    b.join();
}

}  // namespace TestSupport
