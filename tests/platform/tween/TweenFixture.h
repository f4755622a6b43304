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

struct Swatch : Engine::Component, Engine::IColored {
    Engine::Color c{1, 1, 1, 1};
    Engine::Color GetColor() const override { return c; }
    void SetColor(const Engine::Color& v) override { c = v; }
};

class Fixture : public ::testing::Test {
protected:
    explicit Fixture(int seed) : seed_(seed) {}
    void SetUp() override {
        Engine::Log::SetConsole(false);
        Engine::Random::InitState(seed_);
    }
    // Steps of a power of two keep the accumulated time exact.
    void Run(float seconds, float dt = 0.0625f) {
        for (float t = 0; t < seconds - 1e-6f; t += dt) world.Step(dt);
    }
    Engine::Transform& Make(const char* name = "o") { return Engine::GameObject::Create(name)->transform(); }

    Engine::World world;

private:
    int seed_;
};

}  // namespace TweenTesting
