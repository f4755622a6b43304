#pragma once
// The plan of one part of a kind and tier: bought, dragged between cells, merged with its
// equal into the next tier, and dropped on the car to mount it.
#include "merge/BlueprintData.h"
#include "merge/Draggable.h"
#include "merge/Upgrade.h"
#include "platform/render/TextMesh.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"

namespace Racer {

class Part;

class Blueprint : public Draggable {
public:
    UpgradePtr config;
    Platform::Ref<Platform::TextMesh> label;
    int tier = 1;
    bool dragging = false;

    void RequiredReferences(Platform::ReferenceCheck& check) const override { check.Require("label", label); }

    UpgradeType Type() const { return config ? config->Type() : UpgradeType::Engine; }
    int Tier() const { return tier; }

    // Without a catalogue the component switches itself off; otherwise on, with the label
    // showing the tier ("MAX" at the top) in the tier's hue.
    void Init();
    // The part of this tier; the blueprint's object is destroyed. None without one.
    Part* Build();
    // A new blueprint of the next tier; none above the top.
    Blueprint* Upgrade();

    void OnDrag(MergeCell* src) override;
    void OnDrop(MergeCell* dst) override;
    void Follow(const Platform::Vector3& target, float urgency) override;
    bool CanMergeWith(const Draggable* other) const override;
    Draggable* AddTo(Draggable* dst) override;
    BlueprintData Dump() const { return BlueprintData(*this); }

    // By tier.
    int CompareTo(const Blueprint& other) const { return tier < other.tier ? -1 : (tier > other.tier ? 1 : 0); }

    // The label hue of tier `tier` out of `max`: red for low tiers, toward blue for high ones.
    static Platform::Color TierColor(int tier, int max);

    void Awake() override { Init(); }
    void Update() override;
};

}  // namespace Racer
