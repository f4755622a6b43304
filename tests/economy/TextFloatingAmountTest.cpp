/*
 * Runs a floating income text through its whole life on a real TextMesh. The wallet's incomeFX
 * factory builds the copy, DisplayAmount launches it, and world steps of a thirtieth of a second
 * play the sequence until it destroys its object.
 */
#include <gtest/gtest.h>

#include "economy/TextFloatingAmount.h"
#include "economy/Wallet.h"
#include "platform/render/TextMesh.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"

using namespace Racer;

using namespace Platform;

namespace {

TEST(TextFloatingAmountTest, RisesFadesInAndOutThenGoes) {
    Log::SetConsole(false);
    World world;
    Random::InitState(3);
    Wallet* wallet = Wallet::instance();
    TextMesh* text = nullptr;
    wallet->incomeFX = [&text] {
        auto* go = GameObject::Create("incomeFX");
        text = go->AddComponent<TextMesh>();
        go->AddComponent<TextFloatingAmount>();
        return go;
    };
    world.Step(1.0f / 30);
    Wallet::DisplayAmount(5);
    ASSERT_NE(text, nullptr);
    // The Ref turns false once the object is destroyed, which a plain pointer could not show.
    Ref<GameObject> copy(&text->gameObject());
    EXPECT_EQ(text->text, "+$5");
    EXPECT_EQ(text->color.a, 0.0f);

    float peakAlpha = 0;
    for (int i = 0; i < 30; ++i) {  // one second: faded in, not yet out
        world.Step(1.0f / 30);
        // The alpha rises and later falls, so the peak is kept rather than the last value.
        peakAlpha = std::max(peakAlpha, text->color.a);
    }
    EXPECT_FLOAT_EQ(peakAlpha, 1.0f);
    EXPECT_GT(copy->transform().localPosition.y, 0.4f);
    for (int i = 0; i < 45 && copy; ++i) world.Step(1.0f / 30);
    EXPECT_FALSE(copy) << "the copy is destroyed when its sequence ends";
}

}  // namespace
