#pragma once
// A portrait screen with a root panel carrying the touch dispatch and a pointer fed by a
// script of synthetic touches. Points in the helpers are panel units from the screen centre
// (the panel's scale factor is 1 on the default 1080 x 1920 screen).
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/MobileInput.h"
#include "ui/TouchProvider.h"

using namespace Racer;

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetConsole(false);
        Platform::PlayerPrefs::Use(nullptr);
        Platform::Tweens::Attach(world);
        world.CreateObject("Input")->AddComponent<MobileInput>();
        root = world.CreateObject("Canvas");
        root->AddComponent<Platform::UI::RectTransform>();
        canvas = root->AddComponent<Platform::UI::Canvas>();
        provider = root->AddComponent<TouchProvider>();
    }

    // An element centred at `at` (panel units from its parent's centre) of `size`.
    Platform::GameObject* Element(const char* name, Platform::Vector2 at, Platform::Vector2 size,
                                  Platform::GameObject* parent = nullptr) {
        Platform::GameObject* go = world.CreateObject(name, &(parent ? parent : root)->transform());
        auto* rt = go->AddComponent<Platform::UI::RectTransform>();
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        return go;
    }
    static Platform::UI::RectTransform& Rect(Platform::GameObject* go) {
        return *go->GetComponent<Platform::UI::RectTransform>();
    }

    long long next() const { return world.time().frameCount + 1; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    // Screen pixels of a point given from the screen centre in pixels.
    static Platform::Vector2 Screen(Platform::Vector2 fromCentre) {
        return Platform::Screen::size() * 0.5f + fromCentre;
    }
    void Play(const Platform::InputScript& s) { Platform::Input::Play(s); }
    // Press at `at` on the next frame and release there on the one after; steps both.
    void Tap(Platform::Vector2 at) {
        const Platform::Vector2 p = Screen(at);
        Play(Platform::InputScript().Tap(next(), p.x, p.y));
        Step(2);
    }

    static constexpr float dt = 1.0f / 30.0f;
    Platform::World world;
    Platform::GameObject* root = nullptr;
    Platform::UI::Canvas* canvas = nullptr;
    TouchProvider* provider = nullptr;
};
