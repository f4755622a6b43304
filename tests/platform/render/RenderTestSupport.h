#pragma once
// Shared fixture for render tests: a fresh World, quiet log, seeded random, and the global
// render state put back afterwards.
#include <gtest/gtest.h>

#include "platform/render/RenderSettings.h"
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
        Platform::Shader::ClearGlobals();
        Platform::RenderSettings::Reset();
        Platform::Screen::SetSize(540, 960);
    }
    void TearDown() override {
        Platform::Shader::ClearGlobals();
        Platform::RenderSettings::Reset();
    }
    Platform::World world;
};

}  // namespace RenderTest
