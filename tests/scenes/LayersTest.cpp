// Panels lie in their declared layers whatever order their builders run in, and the workshop's
// own panels come out in the order the layers say.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "race/management/RaceMatch.h"
#include "scenes/Layers.h"
#include "tests/scenes/Merge/WorkshopScene.h"
#include "tutorial/TutorialScreen.h"
#include "ui/SettingsPanel.h"

using namespace Racer;
using Racer::Scenes::PanelLayer;

namespace {

// Takes the direct children only, in sibling order, so comparing the result with a list of names
// checks both which panels are there and how they are ordered.
std::vector<std::string> Names(const Platform::Transform& parent) {
    std::vector<std::string> out;
    for (const Platform::Transform* c : parent.children()) out.push_back(c->gameObject().name);
    return out;
}

}  // namespace

TEST(PanelLayers, ThePanelsOrderFollowsTheirLayersNotTheOrderTheyWereMade) {
    struct Made {
        const char* name;
        // From 0 up the number is cast to PanelLayer. In the table the -1 elements are made before
        // any layered panel, so they are expected to stay in front of them all.
        int layer;  // -1: an element of the canvas put in no layer
    };
    struct Case {
        const char* name;
        std::vector<Made> made;
        std::vector<std::string> order;
    };
    // Each case gives the order of making and the sibling order expected from it. In "a layer
    // keeps its own order", settings (3) is made first yet ends last, while label and rewards
    // (both 0) come out ahead of search and versus (both 1), each pair in the order it was made.
    const Case table[] = {
        {"in order",
         {{"hud", -1}, {"race", 1}, {"tutorial", 2}, {"settings", 3}, {"rate", 4}},
         {"hud", "race", "tutorial", "settings", "rate"}},
        {"backwards",
         {{"rate", 4}, {"settings", 3}, {"tutorial", 2}, {"race", 1}, {"popup", 0}},
         {"popup", "race", "tutorial", "settings", "rate"}},
        {"a layer keeps its own order",
         {{"settings", 3}, {"search", 1}, {"label", 0}, {"versus", 1}, {"rewards", 0}},
         {"label", "rewards", "search", "versus", "settings"}},
        {"the workshop's order of building",
         {{"labels", -1},
          {"shop", -1},
          {"rewards", 0},
          {"popup", 0},
          {"settings", 3},
          {"search", 1},
          {"versus", 1},
          {"tutorial", 2},
          {"rate", 4}},
         {"labels", "shop", "rewards", "popup", "search", "versus", "tutorial", "settings", "rate"}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, so no panel of an earlier case can appear among the
        // children.
        Platform::World world;
        Platform::Log::SetConsole(false);
        Platform::GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Platform::UI::Canvas>();
        for (const Made& m : c.made) {
            // The panel is made under the canvas first, since its layer is a matter of its place
            // among the canvas's children.
            Platform::GameObject* panel = world.CreateObject(m.name, &canvas->transform());
            if (m.layer >= 0) Scenes::PutInLayer(*panel, static_cast<PanelLayer>(m.layer));
        }
        EXPECT_EQ(Names(canvas->transform()), c.order);
    }
}

class WorkshopLayers : public Racer::Testing::WorkshopScene {};

TEST_F(WorkshopLayers, TheWorkshopsPanelsLieInTheirLayersOrder) {
    Open();
    auto* tutorial = world.FindObjectOfType<TutorialScreen>(true);
    auto* match = world.FindObjectOfType<RaceMatch>(true);
    auto* settings = world.FindObjectOfType<SettingsPanel>(true);
    ASSERT_TRUE(tutorial && match && settings);
    const Platform::Transform* canvas = tutorial->transform().parent();
    ASSERT_NE(canvas, nullptr);
    // Sibling indexes can be compared only under one parent, which the last two checks rely on.
    EXPECT_EQ(match->transform().parent(), canvas);
    EXPECT_EQ(settings->transform().parent(), canvas);
    // Each child's layer is at least its elder sibling's; every layer the workshop declares is there.
    int last = 0;
    // One flag for each layer from 0 to 4; the layer's value is the index, so a new layer needs a
    // larger size here and below.
    std::vector<bool> seen(5, false);
    for (const Platform::Transform* c : canvas->children()) {
        const auto* tag = c->gameObject().GetComponent<Scenes::PanelLayerTag>();
        // An untagged child counts as layer 0: it may stand among the layer 0 panels but not after
        // a higher one.
        const int layer = tag ? static_cast<int>(tag->layer) : 0;
        EXPECT_GE(layer, last) << c->gameObject().name << " lies under a panel of a lower layer";
        // Updated even after a failure, so each child is compared with its neighbour alone: layers
        // 0, 3, 1, 2 fail once, at the 1.
        last = layer;
        seen[static_cast<size_t>(layer)] = true;
    }
    EXPECT_EQ(seen, std::vector<bool>(5, true));
    // The loop trusts the tags; these two checks name the panels themselves, so a panel tagged
    // with the wrong layer is still noticed if it changes their order.
    EXPECT_LT(match->transform().GetSiblingIndex(), tutorial->transform().GetSiblingIndex());
    EXPECT_LT(tutorial->transform().GetSiblingIndex(), settings->transform().GetSiblingIndex());
}
