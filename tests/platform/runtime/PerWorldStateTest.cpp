// Engine state that belongs to a World: a World made after another starts clean, and two
// Worlds alive at once do not see each other's state.
#include <gtest/gtest.h>

#include <memory>

#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Sprite.h"

using namespace Platform;

namespace {

// Leaves state of every engine service in the current world: a smaller screen, a held key and
// a touch with more of the script still to come (a new touch and the key's release at frame 50), a registered sprite, a
// falling body and a running tween, changed gravity.
void Dirty(World& w) {
    Screen::SetSize(540, 960, 2.0f);
    const long long f = w.time().frameCount + 1;
    Input::Play(InputScript()
                    .KeyDown(f, KeyCode::W)
                    .Press(f, 10, 10)
                    .Release(f + 40, 10, 10)
                    .Press(f + 50, 20, 20)
                    .KeyUp(f + 50, KeyCode::W));
    UI::Sprites::Register("mine", std::make_shared<UI::Sprite>("mine", 2, 2));
    GameObject* box = w.CreateObject("Box");
    box->AddComponent<BoxCollider>();
    box->AddComponent<Rigidbody>();
    Physics::SetGravity({0, -1, 0});
    Tweens::Delay(100);
    w.Step(w.time().fixedDeltaTime);
    w.Step(w.time().fixedDeltaTime);
    ASSERT_EQ(Input::touchCount(), 1);
    ASSERT_TRUE(Input::GetKey(KeyCode::W));
    ASSERT_NE(PhysicsWorld::Find(w), nullptr);
    ASSERT_GT(PhysicsWorld::Find(w)->objectCount(), 0);
    ASSERT_EQ(Tweens::ActiveCount(), 1);
}

// The current world shows none of Dirty's state, also after frames in which a leftover script
// would have played.
void ExpectClean(World& w) {
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_FLOAT_EQ(Screen::pixelScale(), 1.0f);
    EXPECT_EQ(PhysicsWorld::Find(w), nullptr) << "no body yet, so no physics";
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    for (int i = 0; i < 60; ++i) w.Step(w.time().fixedDeltaTime);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    LogCapture log;
    EXPECT_EQ(UI::Sprites::Get("mine"), nullptr);
    EXPECT_NE(UI::Sprites::Get("coin"), nullptr) << "the built-ins are there in every world";
    // Render settings join this list once they belong to the World too.
}

}  // namespace

TEST(PerWorldStateTest, AWorldMadeAfterAnotherStartsClean) {
    Log::SetConsole(false);
    {
        World first;
        Dirty(first);
    }
    World second;
    ExpectClean(second);
}

TEST(PerWorldStateTest, TwoWorldsAliveAtOnceKeepTheirOwnState) {
    Log::SetConsole(false);
    World first;
    Dirty(first);
    const int bodies = PhysicsWorld::Find(first)->objectCount();
    {
        World second;  // current while it lives
        ExpectClean(second);
        // What the second world does stays there.
        Screen::SetSize(300, 400);
        Input::Play(InputScript().Release(second.time().frameCount + 1, 0, 0));
        second.CreateObject("Other")->AddComponent<BoxCollider>();
        second.Step(second.time().fixedDeltaTime);
        EXPECT_EQ(PhysicsWorld::Find(second)->objectCount(), 1);
        ASSERT_EQ(PhysicsWorld::Find(first)->objectCount(), bodies);
    }
    // The first world is current again, as it was left.
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_FLOAT_EQ(Screen::pixelScale(), 2.0f);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    EXPECT_EQ(Physics::gravity(), Vector3(0, -1, 0));
    EXPECT_NE(UI::Sprites::Get("mine"), nullptr);
    // Its script goes on where it was.
    while (first.time().frameCount < 55) first.Step(first.time().fixedDeltaTime);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(20, 20));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
}
