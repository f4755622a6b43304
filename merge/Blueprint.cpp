/*
 * Moves, merges and mounts a draggable blueprint. While it is held, the flag set by OnDrag keeps
 * Update from pulling it to its cell, and Follow can move it instead; OnDrop clears the flag and
 * changes the parent, after which Update settles it there. A merge is tested with CanMergeWith and
 * done by AddTo, which replaces both blueprints with a new one of the next tier.
 */
#include "merge/Blueprint.h"

#include "merge/MergeCell.h"
#include "merge/Part.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "utility/math/FloatExtensions.h"
#include "utility/physics/LayerExtensions.h"

namespace Racer {

Platform::Color Blueprint::TierColor(int tier, int max) {
    // Tier 6 of 12 gives hue 0.3, a green; the top tier gives 0.6. A max of zero or less would
    // break the division and gives red.
    const float h = max > 0 ? static_cast<float>(tier) * 0.6f / static_cast<float>(max) : 0.0f;
    return Platform::Color::HSVToRGB(h, 1, 1);
}

void Blueprint::Init() {
    if (!config) {
        SetEnabled(false);
        return;
    }
    SetEnabled(true);
    if (auto* l = label.get()) {
        l->text = tier >= config->Max() ? "MAX" : std::to_string(tier);
        l->color = TierColor(tier, config->Max());
    }
}

void Blueprint::Update() {
    if (dragging) return;
    // Settles just above its cell.
    auto& t = transform();
    t.localPosition += (Platform::Vector3(0, 0.05f, 0) - t.localPosition) * 0.5f;
}

Part* Blueprint::Build() {
    Part* part = nullptr;
    if (config) config->GetPart(tier, part);
    // The blueprint is used up even when the catalogue yields no part.
    Platform::Destroy(&gameObject());
    return part;
}

Blueprint* Blueprint::Upgrade() {
    Blueprint* next = nullptr;
    if (config) config->GetBlueprint(tier + 1, next);
    return next;
}

void Blueprint::OnDrag(MergeCell*) {
    dragging = true;
}

void Blueprint::OnDrop(MergeCell* dst) {
    dragging = false;
    // Without a target cell the parent stays the same, so Update draws the blueprint back to where
    // it came from.
    if (!dst) return;
    auto& t = transform();
    t.SetParent(&dst->transform(), true);
    // A blueprint is made on the default layer; in its cell it is seen by whatever camera shows
    // the grid.
    Utility::Layers::SetRecursively(t, dst->gameObject().layer);
    t.localRotation = Platform::Quaternion(1, 0, 0, 0);
    t.localScale = Platform::Vector3(1, 1, 1);
}

void Blueprint::Follow(const Platform::Vector3& target, float urgency) {
    // Closes at least half the gap per frame for an urgency of zero or more: urgency 2 at 0.02 s
    // gives 0.7. The cap at 1 prevents overshooting.
    const float f = Utility::Math::Saturate(urgency * 5 * Platform::Time::deltaTime() + 0.5f);
    auto& t = transform();
    t.SetPosition(t.position() + (target - t.position()) * f);
}

bool Blueprint::CanMergeWith(const Draggable* other) const {
    const auto* b = dynamic_cast<const Blueprint*>(other);
    return b && config && b->config && b->Type() == Type() && b->tier == tier && tier < config->Max();
}

Draggable* Blueprint::AddTo(Draggable* dst) {
    auto* target = dynamic_cast<Blueprint*>(dst);
    if (!target) return dst;
    Blueprint* merged = target->Upgrade();
    // Nothing has been destroyed yet, so a failed lookup leaves both blueprints as they were.
    if (!merged) return dst;
    auto& mt = merged->transform();
    mt.SetParent(target->transform().parent(), false);
    mt.localRotation = target->transform().localRotation;
    mt.localPosition = Platform::Vector3(0, 0, 0);
    Platform::Destroy(&target->gameObject());
    Platform::Destroy(&gameObject());
    return merged;
}

}  // namespace Racer
