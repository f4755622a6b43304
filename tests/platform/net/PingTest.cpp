/*
 * Sends real ICMP echoes to loopback addresses and checks how a request reports its outcome:
 * isDone() turns true, and time() is above zero only for a reply. Tests that need a reply ask
 * Permitted() first and skip where the socket is unavailable. Replies arrive on their own, so the
 * tests poll every millisecond and give up after two seconds, which turns a lost reply into a
 * failure, not a hang.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/net/Ping.h"
#include "platform/net/PingSocket.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "services/Connectivity.h"

using namespace Racer;

using namespace Platform;

namespace {

using Clock = std::chrono::steady_clock;

class PingTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsole(false); }
    // Whether this machine lets the process send ICMP echoes at all.
    bool Permitted() { return world.Get<Net::PingSocket>().mode() != Net::PingSocket::Mode::Unavailable; }
    // GoogleTest builds a new fixture for each test, so no test sees the objects of another one's
    // world.
    World world;
};

}  // namespace

TEST_F(PingTest, LoopbackAnswersWithARoundTripAboveZero) {
    if (!Permitted()) {
        GTEST_SKIP() << "ICMP echo is not permitted on this machine";
    }
    auto ping = Net::Ping::Create("127.0.0.1");
    const auto start = Clock::now();
    while (!ping->isDone() && Clock::now() - start < std::chrono::seconds(2))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(ping->isDone());
    EXPECT_GT(ping->time(), 0) << "a loopback reply takes under a millisecond and still reads as a reply";
    EXPECT_LT(ping->time(), 1000);
}

TEST_F(PingTest, ManyRequestsInFlightEachGetTheirOwnReply) {
    if (!Permitted()) {
        GTEST_SKIP() << "ICMP echo is not permitted on this machine";
    }
    std::vector<std::unique_ptr<Net::Ping>> pings;
    for (int i = 0; i < 20; ++i) pings.push_back(Net::Ping::Create(i % 2 ? "127.0.0.1" : "127.0.0.2"));
    // Slot 5 stays in the vector as a null pointer, which is why both loops below test the pointer
    // before using it.
    pings[5].reset();  // abandoned in flight
    const auto start = Clock::now();
    auto allDone = [&] {
        for (auto& p : pings)
            if (p && !p->isDone()) return false;
        return true;
    };
    while (!allDone() && Clock::now() - start < std::chrono::seconds(2))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (size_t i = 0; i < pings.size(); ++i) {
        if (!pings[i]) continue;
        EXPECT_GT(pings[i]->time(), 0) << "request " << i;
    }
}

TEST_F(PingTest, ANameThatIsNotAnAddressNeverAnswersAndIsLoggedOnce) {
    LogCapture log;
    auto a = Net::Ping::Create("dns.example");
    auto b = Net::Ping::Create("dns.example");
    // There is no wait here: a request that cannot be sent must be done as soon as it is made.
    EXPECT_TRUE(a->isDone());
    EXPECT_LE(a->time(), 0);
    EXPECT_LE(b->time(), 0);
    // Two requests used the same name, yet one message is expected.
    EXPECT_EQ(log.Count("\"dns.example\" is not an IPv4 address"), 1);
}

TEST_F(PingTest, MakingAndDroppingRequestsNeverWaitsForTheNetwork) {
    // Requests dropped before or right after the worker sent them: the calls return at once.
    if (!Permitted()) {
        GTEST_SKIP() << "ICMP echo is not permitted on this machine";
    }
    const auto start = Clock::now();
    // Each request is destroyed at the end of its pass, so 200 passes in under 200 ms leave less
    // than 1 ms on average for making and dropping one.
    for (int i = 0; i < 200; ++i) {
        auto p = Net::Ping::Create("127.0.0.1");
        EXPECT_LE(p->time(), 1000);
    }
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(200));
}

TEST_F(PingTest, TheCheckerConnectsThroughTheRealLoopbackEcho) {
    if (!Permitted()) {
        GTEST_SKIP() << "ICMP echo is not permitted on this machine";
    }
    world.Instantiate([&] {
        GameObject* go = world.CreateObject("Connectivity");
        go->AddComponent<Connectivity>()->IP = "127.0.0.1";
        return go;
    });
    const auto start = Clock::now();
    while (Connectivity::status() != Connectivity::Status::Connected &&
           Clock::now() - start < std::chrono::seconds(2)) {
        // Each pass moves world time on by 1/30 s but sleeps for only about 1 ms, while the
        // two-second limit is counted in real time.
        world.Step(1.0f / 30);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(Connectivity::status(), Connectivity::Status::Connected);
}
