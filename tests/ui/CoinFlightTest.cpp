/*
 * Plays a coin burst frame by frame in a bare world and checks when and where the coins land, and
 * that they are destroyed afterwards. Fly creates the coins as Image children of the canvas, and
 * onLanded reports each landing while the test keeps its own clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/CoinFlight.h"

using namespace Racer;
using namespace Platform;

namespace {

// Every coin bursts out, lands on the target's place and is gone; the first lands at
// FirstArrival, the last at LastArrival; nothing is left in the air.
TEST(CoinFlightTest, EveryCoinLandsOnTheTargetAndGoes) {
    Log::SetConsole(false);
    World world;
    // A fixed seed makes any random part of the flight repeat from run to run.
    Random::InitState(5);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<UI::RectTransform>();
    GameObject* coinGo = GameObject::Create("Coin", &canvas->transform());
    auto* goal = coinGo->AddComponent<UI::RectTransform>();
    goal->SetAnchors({0.5f, 1}, {0.5f, 1});
    goal->anchoredPosition = {-215, -110};
    auto* flight = canvas->AddComponent<CoinFlight>();
    flight->target = goal;
    flight->coins = 5;
    std::vector<float> landings;
    float t = 0;
    flight->onLanded = [&] { landings.push_back(t); };
    world.Step(0.02f);

    flight->Fly();
    EXPECT_EQ(flight->InFlight(), 5);
    // A Ref turns empty once its object is destroyed, so the loop can skip landed coins; plain
    // pointers would dangle.
    std::vector<Ref<GameObject>> coins;
    // The goal has no Image, so this finds only the flying coins.
    for (auto* img : canvas->GetComponentsInChildren<UI::Image>(true)) coins.emplace_back(&img->gameObject());
    ASSERT_EQ(coins.size(), 5u);
    float closest = 1e9f;
    // The clock moves on after the world does, so a landing is noted with the time before its
    // frame, up to 0.02 early. The 0.03 tolerance below covers that.
    for (; t < flight->LastArrival() + 0.2f; t += 0.02f) {
        world.Step(0.02f);
        for (auto& c : coins)
            if (c) {
                const Vector2 d = c->GetComponent<UI::RectTransform>()->anchoredPosition - goal->anchoredPosition;
                // This is a squared distance, so the limit of 1 below means within one unit.
                closest = std::min(closest, d.x * d.x + d.y * d.y);
            }
    }
    ASSERT_EQ(landings.size(), 5u);
    EXPECT_NEAR(landings.front(), flight->FirstArrival(), 0.03f);
    EXPECT_NEAR(landings.back(), flight->LastArrival(), 0.03f);
    EXPECT_LT(closest, 1.0f) << "a coin reached the target";
    for (auto& c : coins) EXPECT_FALSE(c) << "a landed coin is destroyed";
    EXPECT_EQ(flight->InFlight(), 0);
}

// Without a target nothing flies (and nothing is left to land).
TEST(CoinFlightTest, NoTargetSendsNothing) {
    Log::SetConsole(false);
    World world;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<UI::RectTransform>();
    auto* flight = canvas->AddComponent<CoinFlight>();
    flight->Fly();
    EXPECT_EQ(flight->InFlight(), 0);
    EXPECT_TRUE(canvas->GetComponentsInChildren<UI::Image>(true).empty());
}

}  // namespace
