#pragma once
// A fresh world with a car, its driver, the income and a wallet, and the tutorial at a chosen
// step; frames are stepped at 30 per second.
#include <gtest/gtest.h>

#include "economy/Car.h"
#include "economy/Driver.h"
#include "economy/Globals.h"
#include "economy/Income.h"
#include "economy/Wallet.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "tutorial/Tutorial.h"

namespace Racer::Testing {

class IdleFixture : public ::testing::Test {
protected:
    static constexpr float frame = 1.0f / 30.0f;

    void SetUp() override {
        Platform::Log::SetConsole(false);
        Platform::PlayerPrefs::Use(nullptr);
        Platform::Random::InitState(7);
    }
    void TearDown() override {
        Platform::Time::ResetUtcClock();
    }

    // Builds the idle set-up at tutorial step `step`.
    void Build(int step, int incomeLevel = 1) {
        tutorial = world.CreateObject("Tutorial")->AddComponent<Tutorial>();
        tutorial->SetStep(step);
        wallet = world.CreateObject("Wallet")->AddComponent<Wallet>();
        Platform::GameObject* carGo = world.CreateObject("Car");
        car = carGo->AddComponent<Car>();
        driver = carGo->AddComponent<Driver>();
        income = world.CreateObject("Income")->AddComponent<Income>();
        income->level = incomeLevel;
        income->driver = driver;
        driver->car = car;
        driver->income = income;
        car->driver = driver;
        car->AdjustSpeed(0);
        // Income computes Factor when it is created; level changes after that need it again.
        income->SetFactor(Globals::instance()->Income(incomeLevel));
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(frame);
    }

    Platform::World world;
    Tutorial* tutorial = nullptr;
    Wallet* wallet = nullptr;
    Car* car = nullptr;
    Driver* driver = nullptr;
    Income* income = nullptr;
};

}  // namespace Racer::Testing
