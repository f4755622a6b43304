/*
 * Owns a world and installs a Configs component whose catalogues the static lookups read, so those
 * lookups work once SetUp has run. Time stands still until a test calls Step, which advances the
 * world by fixed thirtieths of a second. Fresh replaces the world between table rows.
 */
#pragma once
// A headless world with the three twelve-tier catalogues of the workshop installed.
#include <gtest/gtest.h>

#include <memory>

#include "merge/Blueprint.h"
#include "merge/Configs.h"
#include "merge/Part.h"
#include "merge/models/Catalogues.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/tween/Tweens.h"

using namespace Racer;

class MergeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetConsole(false);
        Platform::PlayerPrefs::Use(nullptr);
        Platform::Tweens::Attach(world());
        auto* configs = world().CreateObject("Configs")->AddComponent<Configs>();
        configs->engine = Models::MakeCatalogue(UpgradeType::Engine);
        configs->wheels = Models::MakeCatalogue(UpgradeType::Wheels);
        configs->body = Models::MakeCatalogue(UpgradeType::Body);
    }

    static Upgrade& Catalogue(UpgradeType type) { return *Configs::Get(type); }
    static Blueprint* Plan(UpgradeType type, int tier) {
        // Stays null if the catalogue hands out no blueprint.
        Blueprint* b = nullptr;
        Catalogue(type).GetBlueprint(tier, b);
        return b;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world().Step(dt);
    }

    // A new world with the fixture set up again, for one case of a table.
    void Fresh() {
        // Teardown runs while the old world still exists, and that world is gone before the next
        // one is built. SetUp is virtual, so a derived fixture is set up again too. Pointers into
        // the old world are invalid afterwards.
        TearDown();
        owned_.reset();
        owned_ = std::make_unique<Platform::World>();
        SetUp();
    }
    Platform::World& world() const { return *owned_; }

    static constexpr float dt = 1.0f / 30.0f;

private:
    std::unique_ptr<Platform::World> owned_ = std::make_unique<Platform::World>();
};
