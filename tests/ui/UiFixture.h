#pragma once
// A portrait screen with a root panel carrying the touch dispatch and a pointer fed by a
// script of synthetic touches. Points in the helpers are panel units from the screen centre
// (the panel's scale factor is 1 on the default 1080 x 1920 screen).
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "ui/MobileInput.h"
#include "ui/TouchProvider.h"

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetConsole(false);
        Engine::Screen::Reset();
        Engine::Input::Reset();
        Engine::PlayerPrefs::Use(nullptr);
        TouchProvider::isResponsive = true;
        Engine::Tweens::Attach(world);
        world.CreateObject("Input")->AddComponent<MobileInput>();
        root = world.CreateObject("Canvas");
        root->AddComponent<Engine::UI::RectTransform>();
        canvas = root->AddComponent<Engine::UI::Canvas>();
        provider = root->AddComponent<TouchProvider>();
    }
    void TearDown() override {
        Engine::Input::Reset();
        Engine::Screen::Reset();
    }

    // An element centred at `at` (panel units from its parent's centre) of `size`.
    Engine::GameObject* Element(const char* name, Engine::Vector2 at, Engine::Vector2 size,
                                Engine::GameObject* parent = nullptr) {
        Engine::GameObject* go = world.CreateObject(name, &(parent ? parent : root)->transform());
        auto* rt = go->AddComponent<Engine::UI::RectTransform>();
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        return go;
    }
    static Engine::UI::RectTransform& Rect(Engine::GameObject* go) {
        return *go->GetComponent<Engine::UI::RectTransform>();
    }

    long long next() const { return world.time().frameCount + 1; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    // Screen pixels of a point given from the screen centre in pixels.
    static Engine::Vector2 Screen(Engine::Vector2 fromCentre) { return Engine::Screen::size() * 0.5f + fromCentre; }
    void Play(const Engine::InputScript& s) { Engine::Input::Play(s); }
    // Press at `at` on the next frame and release there on the one after; steps both.
    void Tap(Engine::Vector2 at) {
        const Engine::Vector2 p = Screen(at);
        Play(Engine::InputScript().Tap(next(), p.x, p.y));
        Step(2);
    }

    static constexpr float dt = 1.0f / 30.0f;
    Engine::World world;
    Engine::GameObject* root = nullptr;
    Engine::UI::Canvas* canvas = nullptr;
    TouchProvider* provider = nullptr;
};
