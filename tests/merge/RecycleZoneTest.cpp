// The recycle area says what it is whether or not a blueprint is held: after a drag it went back
// to a lone coin, which read as a button of its own.
#include <gtest/gtest.h>

#include "merge/RecycleZone.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace Racer;

TEST(RecycleZoneTest, TheLabelStaysAfterADrag) {
    Platform::Log::SetConsole(false);
    Platform::World world;
    auto* go = world.CreateObject("Recycle Zone");
    auto* zone = go->AddComponent<RecycleZone>();
    zone->overlay = go->AddComponent<Platform::UI::Image>();
    zone->icon = world.CreateObject("Icon", &go->transform())->AddComponent<Platform::UI::Image>();
    zone->label = world.CreateObject("Label", &go->transform())->AddComponent<Platform::UI::Text>();
    for (bool held : {false, true, false}) {
        SCOPED_TRACE(held ? "held" : "let go");
        zone->SetEnabled(held);
        EXPECT_TRUE(zone->label->enabled());
        EXPECT_FALSE(zone->icon->enabled());
    }
}
