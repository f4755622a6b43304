#pragma once
// Shared fixtures for render tests: a fresh World (which brings fresh render settings and shader
// globals and screen), quiet log and seeded random; nothing to put back afterwards. `Offscreen`
// adds an offscreen display and the world's render system.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shader.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"

namespace RenderTest {

class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetConsole(false);
        Platform::Random::InitState(1234);
        Platform::Screen::SetSize(540, 960);
    }
    Platform::World world;
};

// A kW x kH offscreen display drawn by the world's render system. Where no GL 3.3 context can be
// made the test is skipped: a fixture's own SetUp returns when `display` is none after this one.
template <int W, int H>
class Offscreen : public Fixture {
protected:
    static constexpr int kW = W, kH = H;

    void SetUp() override {
        Fixture::SetUp();
        Platform::Display::Settings ds;
        ds.mode = Platform::Display::Mode::Offscreen;
        ds.width = kW;
        ds.height = kH;
        std::string why;
        display = Platform::Display::Open(ds, &why);
        if (!display) GTEST_SKIP() << "no GL 3.3 context can be made here: " << why;
        renderer = std::make_unique<Platform::RenderSystem>(world, display.get());
    }
    void TearDown() override {
        renderer.reset();
        display.reset();
        Fixture::TearDown();
    }

    std::unique_ptr<Platform::Display> display;
    std::unique_ptr<Platform::RenderSystem> renderer;
};

}  // namespace RenderTest
