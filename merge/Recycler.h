#pragma once
// A cell beside the grid that sells a dropped blueprint back for half the current part price,
// whatever its tier. It is shown while a blueprint is held; it never holds anything.
#include "economy/Cost.h"
#include "economy/Wallet.h"
#include "merge/MergeCell.h"
#include "merge/RecycleZone.h"
#include "platform/math/Types.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/runtime/World.h"
#include "utility/scheduling/Task.h"

namespace Racer {

class CostButton;
class MergeSystem;

class Recycler : public MergeCell {
public:
    Platform::Color hideColor{1, 1, 1, 0.15f};
    Platform::Color showColor{0.3f, 0.9f, 0.4f, 0.6f};
    Platform::Ref<CostButton> buyButton;
    // The floating "+$" text; its root carries a TextMesh.
    Platform::Template incomeFX;
    Platform::Ref<RecycleZone> zone;
    Platform::Ref<MergeSystem> merger;
    Platform::Color target{1, 1, 1, 0.15f};
    Utility::Scheduling::Task posSwitch;
    bool active = false;
    // A blueprint was sold, for this amount (already in the wallet).
    Platform::Event<float> OnSell;

    static constexpr int fxLayer = 12;

    Recycler() { cost = Cost::Gratis(); }

    bool isEmpty() const override { return true; }
    // Sells `pick`; refused before the tutorial's first chapter is over.
    bool Hold(Draggable* pick, bool force) override;
    // Half of the buy-parts button's current price.
    double Refund() const;
    void Show();
    void Hide();

    void RequiredReferences(Platform::ReferenceCheck& check) const override {
        check.Require("buyButton", buyButton);
        check.Require("zone", zone);
        check.Require("merger", merger);
        check.Require("incomeFX", incomeFX);
        check.RequireInWorld("Wallet", Wallet::Existing() != nullptr);
    }
    void Start() override;
    void Update() override;
};

}  // namespace Racer
