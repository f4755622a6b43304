#pragma once
// What the tween tests share: a quiet, seeded World stepped in exact time steps, and a
// component with a colour to fade.
#include <gtest/gtest.h>

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/IColored.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"

namespace TweenTesting {

struct Swatch : Platform::Component, Platform::IColored {
    Platform::Color c{1, 1, 1, 1};
    Platform::Color GetColor() const override { return c; }
    void SetColor(const Platform::Color& v) override { c = v; }
};

class Fixture : public ::testing::Test {
protected:
    explicit Fixture(int seed) : seed_(seed) {}
    void SetUp() override {
        Platform::Log::SetConsole(false);
        Platform::Random::InitState(seed_);
    }
    // Steps of a power of two keep the accumulated time exact.
    void Run(float seconds, float dt = 0.0625f) {
        for (float t = 0; t < seconds - 1e-6f; t += dt) world.Step(dt);
    }
    Platform::Transform& Make(const char* name = "o") { return Platform::GameObject::Create(name)->transform(); }

    Platform::World world;

private:
    int seed_;
};

}  // namespace TweenTesting
