// The interface's per-world state, on two worlds running at once on two threads: each sees
// only its own root panel, labels style and touch dispatch.
#include <gtest/gtest.h>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TwoWorlds.h"
#include "ui/Labels.h"
#include "ui/MobileInput.h"
#include "ui/TouchProvider.h"
#include "ui/UI.h"

using namespace Racer;
using Platform::GameObject;
using Platform::World;

namespace {

constexpr int kRounds = 200;

TEST(TwoWorldsUiTest, EachWorldHasItsOwnRootPanel) {
    Platform::Log::SetConsole(false);
    TestSupport::OnTwoWorlds([](int, World& world) {
        Racer::UI* ui = nullptr;
        world.Instantiate([&] {
            GameObject* go = world.CreateObject("Root");
            go->AddComponent<Platform::UI::RectTransform>();
            go->AddComponent<Platform::UI::Canvas>();
            ui = go->AddComponent<Racer::UI>();
            return go;
        });
        for (int i = 0; i < kRounds; ++i) {
            world.Step(1.0f / 30);
            ASSERT_EQ(Racer::UI::root(), ui) << "round " << i << ": the other world's root, or none";
        }
    });
}

TEST(TwoWorldsUiTest, EachWorldHasItsOwnLabelsStyle) {
    TestSupport::OnTwoWorlds([](int k, World& world) {
        for (int i = 0; i < kRounds; ++i) {
            world.Instantiate([&] {
                GameObject* go = world.CreateObject("Labels");
                go->AddComponent<Labels>()->fontSize = 10 + k;
                return go;
            });
            const auto style = Labels::style();
            ASSERT_TRUE(style);
            ASSERT_EQ(style->fontSize, 10 + k) << "round " << i << ": the other world's style";
        }
    });
}

TEST(TwoWorldsUiTest, EachWorldHasItsOwnTouchDispatch) {
    // The pointer itself is one process-wide value; an earlier test in this process may have
    // left it on a lifted finger. One idle frame with a pointer puts it at rest first.
    {
        World idle;
        idle.CreateObject("Pointer")->AddComponent<MobileInput>();
        idle.Step(1.0f / 30);
    }
    TestSupport::OnTwoWorlds([](int k, World& world) {
        world.CreateObject("Canvas")->AddComponent<TouchProvider>();
        for (int i = 0; i < kRounds; ++i) {
            world.Step(1.0f / 30);  // the dispatch classifies this frame (no touch); the first inits it
            TouchProvider::SetResponsive(k == 0);
            ASSERT_EQ(TouchProvider::isResponsive(), k == 0) << "round " << i << ": the other world's switch";
            ASSERT_EQ(TouchProvider::touchEvent(), TouchEvent::None);
        }
    });
}

// A world that follows another starts with the dispatch switched on, whatever the last left.
TEST(TwoWorldsUiTest, ANewWorldStartsResponsive) {
    {
        World first;
        TouchProvider::SetResponsive(false);
        EXPECT_FALSE(TouchProvider::isResponsive());
    }
    World second;
    EXPECT_TRUE(TouchProvider::isResponsive());
}

}  // namespace
