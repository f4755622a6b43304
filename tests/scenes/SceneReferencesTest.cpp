// Every registered scene, built headless, leaves no required scene reference unset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/Wallet.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/runtime/World.h"
#include "scenes/Scenes.h"
#include "world/SceneNames.h"

using namespace Racer;

namespace {

// A component with one single reference and one list, both required and both unset at first, so
// the check can be tried on known gaps without building a scene.
struct Needy : Platform::Behaviour {
    Platform::Ref<Platform::GameObject> target;
    std::vector<Platform::Ref<Platform::GameObject>> list;
    void RequiredReferences(Platform::ReferenceCheck& check) const override {
        check.Require("target", target);
        check.Require("list", list);
    }
};

// Builds the scene in a world of its own and steps three frames, so references filled in during
// those frames count as set. A scene that fails to start yields one entry too, which keeps the
// caller from taking it for a fully wired one.
std::vector<std::string> MissingAfterBuilding(const std::string& scene) {
    Platform::World world;
    Scenes::Boot boot;
    boot.scene = scene;
    if (!Scenes::Start(world, boot)) return {"scene " + scene + " did not start"};
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 30);
    return Platform::FindMissingReferences(world);
}

}  // namespace

TEST(SceneReferencesTest, TheCheckNamesTheObjectTheComponentAndTheField) {
    Platform::World world;
    auto* parent = world.CreateObject("Panel");
    auto* child = world.CreateObject("Bar", &parent->transform());
    auto* needy = child->AddComponent<Needy>();
    child->SetActive(false);  // inactive objects are checked too
    // Each entry reads as object path, component type and field name, in the order the fields were
    // required. An empty list counts as unset.
    EXPECT_EQ(Platform::FindMissingReferences(world),
              (std::vector<std::string>{"Panel/Bar: Needy.target", "Panel/Bar: Needy.list"}));
    needy->target = parent;
    // One null entry is enough to report the whole list, under the list's name, even though its
    // other entry is set.
    needy->list = {parent, Platform::Ref<Platform::GameObject>()};
    EXPECT_EQ(Platform::FindMissingReferences(world), std::vector<std::string>{"Panel/Bar: Needy.list"});
    needy->list.pop_back();
    EXPECT_TRUE(Platform::FindMissingReferences(world).empty());
}

TEST(SceneReferencesTest, EveryRegisteredSceneIsFullyWired) {
    Platform::Log::SetConsole(false);
    std::vector<std::string> scenes = {SceneNames::Merge, SceneNames::Race};
    for (const auto& dev : Scenes::DevelopmentSceneNames()) scenes.push_back(dev);
    scenes.push_back("");  // the game's own start-up: the root "Main" and the first scene
    for (const auto& scene : scenes) {
        // The gaps of a scene are gathered into one message, and the loop goes on to the next
        // scene after a failure.
        std::string report;
        for (const auto& m : MissingAfterBuilding(scene)) report += "\n  " + m;
        EXPECT_TRUE(report.empty()) << "scene '" << scene << "' leaves references unset:" << report;
    }
}

TEST(SceneReferencesTest, AWorkshopWithoutItsWalletIsCaughtAsAWiringError) {
    // The wallet is found, never made up: were it missing, every component that pays or charges
    // would name it, rather than a fresh wallet appearing with a balance of 0.
    Platform::Log::SetConsole(false);
    Platform::World world;
    Scenes::Boot boot;
    boot.scene = SceneNames::Merge;
    ASSERT_TRUE(Scenes::Start(world, boot));
    world.Step(1.0f / 30);
    Wallet* wallet = world.FindObjectOfType<Wallet>();
    ASSERT_NE(wallet, nullptr);
    // Destroyed at once, with no frame stepped before the check; the pointer must not be used
    // after this.
    world.DestroyImmediate(wallet);
    std::string report;
    for (const auto& m : Platform::FindMissingReferences(world)) report += m + "\n";
    // Searched as parts of the report, so the object paths in front and any further entries do not
    // matter.
    for (const char* who :
         {"Income.the scene's Wallet", "CostButton.the scene's Wallet", "RaceSelect.the scene's Wallet"})
        EXPECT_NE(report.find(who), std::string::npos) << who << " in:\n" << report;
    // Asked after the check has run, to show that looking for the wallet did not create one.
    EXPECT_FALSE(Wallet::exists());
}
