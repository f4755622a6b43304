/*
 * Drives the connection checker against a fake network and a stepped clock, so that each ping,
 * timeout and reply falls on a known frame. The fixture installs a ping factory that records every
 * request; a test answers the latest one and steps the world, then reads the status, the analytics
 * flag or the colour of the dot. The factory has to be in place before the checker is made,
 * because the first ping goes out on creation. A ping that gets no reply times out on the first
 * frame past one second, which at 32 frames a second is the 33rd.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/net/Ping.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/ui/Image.h"
#include "services/ConnectionIndicator.h"
#include "services/Connectivity.h"
#include "services/LumenAnalytics.h"
#include "utility/colors/ColorExtensions.h"

using namespace Racer;

using namespace Platform;

namespace {

// A network under the test's control: every ping the checker sends is recorded with the game
// time it went out, and answers when the test says so.
struct FakeNetwork {
    // The record of one ping. The reply and the alive flag sit in shared cells, so the test and
    // the ping see the same values even after the vector has grown and moved its records, or after
    // the ping is destroyed.
    struct Sent {
        std::string address;
        float at;
        // Negative until the test answers; the ping counts as done only above zero.
        std::shared_ptr<float> reply = std::make_shared<float>(-1);
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    };
    std::vector<Sent> sent;

    class FakePing : public Net::Ping {
    public:
        explicit FakePing(const Sent& s) : reply_(s.reply), alive_(s.alive) {}
        // Lets a test see that the checker has dropped the ping, which it could not ask of the
        // destroyed object.
        ~FakePing() override { *alive_ = false; }
        float time() const override { return *reply_; }
        bool isDone() const override { return *reply_ > 0; }

    private:
        std::shared_ptr<float> reply_;
        std::shared_ptr<bool> alive_;
    };

    // The returned function refers to this network and to the world, so both must still exist
    // whenever a ping is made.
    Net::Ping::Factory Factory(World& world) {
        return [this, &world](const std::string& address) {
            sent.push_back({address, static_cast<float>(world.time().time)});
            // The record is stored first and the ping built from it, so the two share their cells.
            return std::make_unique<FakePing>(sent.back());
        };
    }
    // Answers the newest ping only, and needs at least one to have been sent. The checker notices
    // on a later step.
    void Answer(float ms) { *sent.back().reply = ms; }
};

class ConnectivityTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        Net::Ping::SetFactory(net.Factory(world));
    }
    Connectivity* Make(const std::string& ip = "10.1.2.3") {
        Connectivity* c = nullptr;
        // The address is set inside the callback because the first ping has already gone to it by
        // the time Make returns.
        world.Instantiate([&] {
            GameObject* go = world.CreateObject("Connectivity");
            c = go->AddComponent<Connectivity>();
            c->IP = ip;
            return go;
        });
        return c;
    }
    // Binary fractions keep the timer sums exact: 32 frames are one second.
    void StepFor(float seconds) {
        // Rounds to whole frames: 1 second gives 32, and 0.3 gives 9.6, which becomes 10.
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) world.Step(dt);
    }
    float Now() const { return static_cast<float>(world.time().time); }

    static constexpr float dt = 1.0f / 32;
    World world;
    // Destroyed before the world, being declared after it. A ping that the world lets go of later
    // still writes to a live cell, since it shares ownership of it.
    FakeNetwork net;
};

}  // namespace

TEST_F(ConnectivityTest, WithoutAReplyStaysUnavailableAndPingsAboutEverySecond) {
    Make("10.1.2.3");
    ASSERT_EQ(net.sent.size(), 1u) << "the first ping goes out on creation";
    EXPECT_EQ(net.sent[0].address, "10.1.2.3");
    StepFor(1);
    EXPECT_EQ(net.sent.size(), 1u) << "exactly one second without a reply is not yet a timeout";
    // Together with the second above this makes 320 frames. Pings 33 frames apart go out at frames
    // 0, 33 and so on up to 297, which is ten.
    StepFor(9);
    EXPECT_EQ(Connectivity::status(), Connectivity::Status::Unavailable);
    ASSERT_GE(net.sent.size(), 9u);
    ASSERT_LE(net.sent.size(), 10u);
    for (size_t i = 1; i < net.sent.size(); ++i) {
        EXPECT_NEAR(net.sent[i].at - net.sent[i - 1].at, 1 + dt, 1e-4f) << "ping " << i;
        EXPECT_FALSE(*net.sent[i - 1].alive) << "a timed-out ping is abandoned";
    }
}

TEST_F(ConnectivityTest, AReplyMarksConnectedAtOnceAndTheNextPingFollowsASecondLater) {
    Make();
    StepFor(0.3f);
    EXPECT_EQ(Connectivity::status(), Connectivity::Status::Unavailable);
    EXPECT_EQ(LumenAnalytics::connection(), 0);
    net.Answer(12.5f);
    world.Step(dt);
    EXPECT_EQ(Connectivity::status(), Connectivity::Status::Connected);
    EXPECT_EQ(LumenAnalytics::connection(), 1) << "the advert events carry it";
    ASSERT_EQ(net.sent.size(), 2u) << "the first reply sends the next ping at once";
    // Also the moment the second ping went out, from which the third is measured.
    const float replied = Now();
    net.Answer(8);  // the second answers at once too
    StepFor(0.5f);
    EXPECT_EQ(net.sent.size(), 2u);
    // Now 40 frames after the reply: the third ping left at the 32nd and has been in flight for 8,
    // too short to time out.
    StepFor(0.75f);
    ASSERT_EQ(net.sent.size(), 3u);
    EXPECT_NEAR(net.sent[2].at - replied, 1, 1e-4f) << "one second after the reply";
    EXPECT_EQ(Connectivity::status(), Connectivity::Status::Connected) << "a ping in flight keeps the status";
}

TEST_F(ConnectivityTest, DroppingTheNetworkTurnsUnavailableAboutASecondAfterTheNextPing) {
    Make();
    net.Answer(5);
    world.Step(dt);
    net.Answer(5);
    // 48 frames: the third ping goes out at the 32nd and stays unanswered for the remaining 16.
    StepFor(1.5f);
    ASSERT_EQ(net.sent.size(), 3u);
    const float sent = net.sent.back().at;  // never answered: the network is gone
    while (Connectivity::status() == Connectivity::Status::Connected && Now() < sent + 3) world.Step(dt);
    EXPECT_EQ(Connectivity::status(), Connectivity::Status::Unavailable);
    EXPECT_EQ(LumenAnalytics::connection(), 0);
    // The timeout runs from the sending of the lost ping, not from the last good reply.
    EXPECT_NEAR(Now() - sent, 1 + dt, 1e-4f);
    EXPECT_EQ(net.sent.size(), 4u) << "and it pings again at once";
}

TEST_F(ConnectivityTest, AReplyReadingZeroMillisecondsCountsAsNone) {
    Make();
    net.Answer(0);
    // 64 frames hold one timeout at the 33rd; the next would fall on the 66th.
    StepFor(2);
    EXPECT_EQ(Connectivity::status(), Connectivity::Status::Unavailable);
    EXPECT_EQ(net.sent.size(), 2u) << "timed out once, like no reply";
}

TEST_F(ConnectivityTest, ResumingPingsAtOnceAndTheFreshWorldStartsUnavailable) {
    Make();
    net.Answer(3);
    world.Step(dt);
    net.Answer(3);
    world.Step(dt);
    // Two by now: the first reply sent the second ping, and the third is not due for about a
    // second. A further ping after the resume can therefore only come from the resume.
    const size_t before = net.sent.size();
    world.NotifyPause(true);
    EXPECT_EQ(net.sent.size(), before) << "pausing sends nothing";
    world.NotifyPause(false);
    EXPECT_EQ(net.sent.size(), before + 1);
    EXPECT_FALSE(*net.sent[before - 1].alive);
    EXPECT_EQ(Connectivity::status(), Connectivity::Status::Connected);
    {
        // While this world exists the static status reads from it; once it is gone the first
        // world's status shows again.
        World other;
        EXPECT_EQ(Connectivity::status(), Connectivity::Status::Unavailable) << "the status is the world's own";
    }
    EXPECT_EQ(Connectivity::status(), Connectivity::Status::Connected);
}

TEST_F(ConnectivityTest, TheDotIsGreenOnlyWhileConnected) {
    Make();
    UI::Image* dot = nullptr;
    world.Instantiate([&] {
        GameObject* go = world.CreateObject("Dot");
        dot = go->AddComponent<UI::Image>();
        go->AddComponent<ConnectionIndicator>();
        return go;
    });
    auto* indicator = dot->GetComponent<ConnectionIndicator>();
    EXPECT_NEAR(Utility::Colors::S(indicator->red), 0.8f, 1e-4f);
    EXPECT_NEAR(Utility::Colors::H(indicator->green), 0.24f, 1e-4f);
    EXPECT_NEAR(Utility::Colors::S(indicator->green), 0.8f, 1e-4f);
    // No reply yet, so the first update must paint the dot red.
    world.Step(dt);
    EXPECT_EQ(dot->color, indicator->red);
    net.Answer(2);
    // A single step has to carry the reply through the checker to the dot.
    world.Step(dt);
    EXPECT_EQ(dot->color, indicator->green);
}
