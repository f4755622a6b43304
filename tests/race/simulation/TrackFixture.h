/*
 * Puts a spline and its generator on one object and lets a test lay out a track from chosen
 * settings and a seed.
 */
#pragma once
// A world with a track object (spline + generator) at the origin.
#include <gtest/gtest.h>

#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "race/simulation/TrackGenerator.h"

using namespace Racer;

class TrackFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetConsole(false);
        auto* go = world.CreateObject("Track");
        spline = go->AddComponent<Platform::Spline>();
        generator = go->AddComponent<TrackGenerator>();
    }
    void Generate(int length, float curviness, float steepness, int seed) {
        // Seeding comes right before the layout is drawn, so the same arguments give the same
        // track whatever random numbers were used earlier.
        Platform::Random::InitState(seed);
        generator->length = length;
        generator->curviness = curviness;
        generator->steepness = steepness;
        generator->Generate();
    }
    Platform::World world;
    Platform::Spline* spline = nullptr;
    TrackGenerator* generator = nullptr;
};
