#pragma once
// The workshop's board: a fixed set of cells seen through the grid's own camera. The player
// presses on a blueprint, drags it and lets go over another cell (move, merge or swap), over the
// car (mount) or anywhere else (it goes back). Purchases land in a random empty cell; locked
// cells open one after the other.
#include <deque>
#include <optional>
#include <vector>

#include "economy/Value.h"
#include "merge/MergeCell.h"
#include "merge/MergeData.h"
#include "merge/Upgrade.h"
#include "merge/UpgradeStatus.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/runtime/Transform.h"
#include "services/WorkshopServices.h"
#include "ui/Condition.h"
#include "utility/physics/PhysicsExtensions.h"
#include "utility/scheduling/State.h"

namespace Racer {

class CellLock;
class Hint;
class UpgradeDelegate;

class MergeSystem : public Platform::Behaviour, public IStorable<MergeData> {
public:
    bool isHolding = false;
    Platform::Ref<Platform::Camera> mergeCam;
    Platform::Ref<Platform::Transform> workspace;
    Platform::Link<ISaver> saver;
    Platform::Ref<Hint> hint;
    std::vector<UpgradePtr> upgrades;
    float offset = 0.5f;
    Platform::Ref<UpgradeDelegate> upgrader;
    Platform::Ref<MergeCell> first, second;
    int layerMask = Platform::Physics::DefaultRaycastLayers;
    Utility::State state;
    std::vector<Platform::Ref<MergeCell>> cells;
    Platform::Ref<MergeCell> source;
    Platform::Ref<Draggable> pick;
    std::deque<Platform::Ref<CellLock>> locks;
    Utility::Experimental::Physics::CastOptions defaultOptions;
    UpgradeStatus maxTiers;
    bool isInitialized = false;
    Platform::RaycastHit _hit;
    // Two equal blueprints became one, of this tier (raised by the cell that holds it).
    Platform::Event<int> OnMerge;

    std::vector<MergeCell*> Cells() const;
    // Empty cells (no lock, no item), enabled or not, in order.
    std::vector<MergeCell*> EmptyCells() const;
    // Asks an ongoing drag to give the blueprint back (on its next frame over the grid).
    static void Release();
    // A purchase needs one empty cell, or two while a blueprint is held (its cell counts as empty).
    void HasSpace(Condition& c) const;
    void AddPart();
    void Init();
    // Restores a saved grid, then Init(). A record that does not fit the grid is applied as far
    // as it is sound; the rest is logged and left as the scene has it.
    void Store(MergeData t) override;
    void Store(const std::optional<MergeData>& t);
    MergeData Dump() override;
    void SwitchCells(bool e);
    void AdjustTiers();
    void ShowHint();

    void RequiredReferences(Platform::ReferenceCheck& check) const override {
        check.Require("mergeCam", mergeCam);
        check.Require("workspace", workspace);
        check.Require("upgrader", upgrader);
        check.Require("hint", hint);
    }
    void Start() override;
    void Update() override;

private:
    void Free(Utility::Step step);
    void Dragging(Utility::Step step);
    bool CastPointer(Platform::RaycastHit& hit) const;
    void PutBack();
    // Into `preferred` when it is free, else into the first empty cell.
    void Home(Draggable* d, MergeCell* preferred);
    void Save();
    UpgradeStatus CarStatus() const;
    Upgrade* ChooseKind();
    bool released_ = false;  // a cancel of the current drag was handled this frame
};

}  // namespace Racer
