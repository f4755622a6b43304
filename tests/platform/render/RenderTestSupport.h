#pragma once
// Shared fixture for render tests: a fresh World (which brings fresh render settings and shader
// globals and screen), quiet log and seeded random; nothing to put back afterwards.
#include <gtest/gtest.h>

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

}  // namespace RenderTest
