/*
 * Gathers a snapshot of the running world into one JSON object and returns it as text. StateLine
 * writes the progress values first, then hands the same object to AddLayout, which adds the
 * positions of controls, grid cells and drop points. World positions go through the grid's camera
 * to reach the screen, while interface rectangles are already in screen units. Both are measured
 * from the bottom, so each y is flipped before it is written.
 */
#include "tools/StateLine.h"

#include <cmath>

#include "economy/Wallet.h"
#include "merge/Blueprint.h"
#include "merge/CellLock.h"
#include "merge/MergeCell.h"
#include "merge/MergeSystem.h"
#include "merge/Recycler.h"
#include "merge/UpgradeDelegate.h"
#include "merge/UpgradeSystem.h"
#include "platform/ads/HouseAdPanel.h"
#include "platform/json/Json.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "race/simulation/RaceCar.h"
#include "save/SaveSystem.h"
#include "tutorial/Tutorial.h"
#include "ui/TouchReceiver.h"

namespace Racer {

namespace {

// Rounds to the nearest pixel, where a plain cast would cut 99.9 down to 99.
int Pixel(float v) {
    return static_cast<int>(std::lround(v));
}

// Drawn and reachable: active, under no switched-off panel, not faded or shrunk away.
bool Shown(Platform::Behaviour& b) {
    if (!b.isActiveAndEnabled()) return false;
    // Walks from the element itself up to the root, since one disabled canvas or one nearly flat
    // scale on the way hides all below it. Each scale is tested alone, not multiplied together:
    // two nested scales of 0.2 pass, although they shrink the element to 0.04.
    for (const Platform::Transform* t = &b.transform(); t; t = t->parent()) {
        if (auto* c = t->gameObject().GetComponent<Platform::UI::Canvas>(); c && !c->enabled()) return false;
        if (std::abs(t->localScale.x) < 0.05f || std::abs(t->localScale.y) < 0.05f) return false;
    }
    return Platform::UI::CanvasGroup::GroupAlpha(b.transform()) > 0.05f;
}

// A screen point (origin lower-left) as [x, y] from the top-left corner.
Platform::Json::Value FromTop(float x, float y) {
    return Platform::Json::Value::array({Pixel(x), Pixel(Platform::Screen::size().y - y)});
}

void AddLayout(Platform::World& world, Platform::Json::Value& j) {
    const Platform::Vector2 screen = Platform::Screen::size();
    j["screen"] = Platform::Json::Value::array({Pixel(screen.x), Pixel(screen.y)});
    Platform::Json::Value controls = Platform::Json::Value::array();
    for (TouchReceiver* r : world.FindObjectsOfType<TouchReceiver>()) {
        if (!Shown(*r)) continue;
        // A receiver may name a separate touch area; its own rectangle serves only when it names
        // none. With neither, it is left out, as there would be nothing to aim at.
        auto* area = r->responsiveArea ? r->responsiveArea.get() : r->GetComponent<Platform::UI::RectTransform>();
        if (!area) continue;
        const Platform::UI::Rect b = area->WorldBounds();
        if (b.width <= 0 || b.height <= 0) continue;
        // The upper edge, yMax, becomes the y of the top-left corner: on a screen 1000 high, a
        // rectangle from 100 to 150 is written with y 850 and height 50.
        controls.push_back({{"name", r->gameObject().name},
                            {"rect", Platform::Json::Value::array(
                                         {Pixel(b.x), Pixel(screen.y - b.yMax()), Pixel(b.width), Pixel(b.height)})}});
    }
    // An advert on the screen covers everything; its close corner is what a player can tap.
    for (auto* ad : world.FindObjectsOfType<Platform::Ads::HouseAdPanel>()) {
        // The close area skips the Shown and size tests used above; an active panel that has one
        // is enough.
        auto* close = ad->closeArea.get();
        if (!ad->isActiveAndEnabled() || !close) continue;
        const Platform::UI::Rect b = close->WorldBounds();
        controls.push_back({{"name", "Advert Close"},
                            {"rect", Platform::Json::Value::array(
                                         {Pixel(b.x), Pixel(screen.y - b.yMax()), Pixel(b.width), Pixel(b.height)})}});
    }
    j["controls"] = controls;

    auto* grid = world.FindObjectOfType<MergeSystem>();
    // Everything below is projected through the grid's camera, so without it "cells", "car" and
    // "recycler" are absent from the object, not empty. "screen" and "controls" are already in by
    // now.
    if (!grid || !grid->mergeCam) return;
    Platform::Json::Value cells = Platform::Json::Value::array();
    for (MergeCell* cell : grid->Cells()) {
        const Platform::Vector3 at = grid->mergeCam->WorldToScreenPoint(cell->transform().position());
        // The cast gives null for an empty cell and also for an item that is not a Blueprint, so
        // both are written with kind "" and tier 0.
        const auto* print = dynamic_cast<const Blueprint*>(cell->Item());
        cells.push_back({{"at", FromTop(at.x, at.y)},
                         {"locked", cell->cellLock.get() != nullptr},
                         {"kind", print ? Name(print->Type()) : std::string()},
                         {"tier", print ? print->Tier() : 0}});
    }
    j["cells"] = cells;
    if (auto* drop = world.FindObjectOfType<UpgradeDelegate>()) {
        const Platform::Vector3 at = grid->mergeCam->WorldToScreenPoint(drop->transform().position());
        j["car"] = FromTop(at.x, at.y);
    }
    // A disabled or inactive recycler is left out, so a script should test for the key before it
    // aims there.
    if (auto* bin = world.FindObjectOfType<Recycler>(); bin && bin->isActiveAndEnabled()) {
        const Platform::Vector3 at = grid->mergeCam->WorldToScreenPoint(bin->transform().position());
        j["recycler"] = FromTop(at.x, at.y);
    }
}

}  // namespace

std::string StateLine(Platform::World& world) {
    // Null where no UpgradeSystem exists. The tiers, money and saves then fall back to fixed
    // values when their source is missing, so a reader finds these keys in every line, whereas
    // "speed" depends on a car named "Me" being found.
    const auto* car = world.FindObjectOfType<UpgradeSystem>();
    Platform::Json::Value j = Platform::Json::Value::object();
    j["scene"] = world.activeSceneName();
    j["tutorialStep"] = static_cast<int>(Tutorial::Step);
    // Existence is asked first, so a world without a wallet reports 0; a reader can't tell that
    // from an empty wallet.
    j["money"] = Platform::Json::ToValue(Wallet::exists() ? Wallet::money() : 0.0f);
    if (car)
        j["tiers"] = {{"engine", car->status.engine}, {"wheels", car->status.wheels}, {"body", car->status.body}};
    else
        j["tiers"] = {{"engine", -1}, {"wheels", -1}, {"body", -1}};
    j["saves"] = SaveSystem::exists() ? SaveSystem::instance()->saves : 0;
    // In a race: the player's car's speed, so a test can see that a touch drives it.
    for (RaceCar* racer : world.FindObjectsOfType<RaceCar>())
        if (racer->gameObject().name == "Me") j["speed"] = racer->Speed;
    AddLayout(world, j);
    return j.dump();
}

}  // namespace Racer
