/*
 * Runs the merge grid: restores and records its cells, places purchases and moves blueprints by
 * pointer. Both forms of Store end in Init, which collects the cells, queues the locks and starts
 * the state machine that Update drives between Free and Dragging. A pickup takes the blueprint out
 * of its cell into `pick` and keeps the cell in `source`; the drop then moves, merges, swaps or
 * mounts it, or sends it home. Dump, HasSpace and AdjustTiers allow for the blueprint in hand,
 * which lies in no cell. maxTiers steers which kind and tier a purchase draws.
 */
#include "merge/MergeSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/Wallet.h"
#include "merge/Blueprint.h"
#include "merge/CellLock.h"
#include "merge/Hint.h"
#include "merge/Recycler.h"
#include "merge/UpgradeDelegate.h"
#include "merge/UpgradeSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "tutorial/Tutorial.h"
#include "ui/MobileInput.h"
#include "ui/TouchProvider.h"
#include "utility/random/RandomExtensions.h"

namespace Racer {

namespace {

// The cancel request of the current drag, one per world.
struct ReleaseFlag {
    bool value = false;
};
bool& ReleaseValue() {
    return Platform::World::Current().Get<ReleaseFlag>().value;
}

// Shortens the six decimals of to_string for the log: 1.500000 becomes 1.5, and 2.000000 becomes
// first "2." and then "2".
std::string Number(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

using Feature = Tutorial::Feature;

// Accepts a saved price only with a unit of 0 to 2 and a finite value of at least 0. The isfinite
// test also turns away NaN and infinity.
bool SoundCost(const Cost& c) {
    const auto u = static_cast<std::int32_t>(c.unit());
    return u >= 0 && u <= 2 && std::isfinite(c.value) && c.value >= 0;
}

}  // namespace

// Only raises the flag. Dragging acts on it in an update where the pointer hits something, while
// Free clears it, so a request made with nothing in hand has no later effect.
void MergeSystem::Release() {
    ReleaseValue() = true;
}

std::vector<MergeCell*> MergeSystem::Cells() const {
    std::vector<MergeCell*> out;
    for (auto& c : cells)
        if (MergeCell* m = c.get()) out.push_back(m);
    return out;
}

std::vector<MergeCell*> MergeSystem::EmptyCells() const {
    std::vector<MergeCell*> out;
    for (MergeCell* c : Cells())
        if (c->isEmpty()) out.push_back(c);
    return out;
}

void MergeSystem::HasSpace(Condition& c) const {
    // The dragged blueprint's own cell looks empty but may be needed for its return, so one empty
    // cell is held back during a drag: with one empty cell the answer is no, with two it is yes.
    c.And((isHolding ? 1 : 0) < static_cast<int>(EmptyCells().size()));
}

UpgradeStatus MergeSystem::CarStatus() const {
    if (UpgradeDelegate* u = upgrader.get())
        if (UpgradeSystem* s = u->System()) return s->status;
    // Without a car or its upgrade system the grid works from a default status.
    return UpgradeStatus();
}

void MergeSystem::Save() {
    if (ISaver* s = saver.get()) s->SaveData();
}

// ---- restoring and setting up

void MergeSystem::Store(const std::optional<MergeData>& t) {
    if (t)
        Store(*t);
    else
        Init();
}

void MergeSystem::Store(MergeData t) {
    std::vector<MergeCell*> all;
    // Uses the same search and filter as Init, whose cell list Dump walks, so entry k of the
    // record meets the cell it was written for. The recycler is a MergeCell too, but has no entry.
    if (workspace)
        for (MergeCell* c : workspace->gameObject().GetComponentsInChildren<MergeCell>(true))
            if (!dynamic_cast<Recycler*>(c)) all.push_back(c);
    // A grid restored twice must not keep the first set of blueprints beside the second.
    for (MergeCell* c : all) {
        Draggable* old = nullptr;
        if (c->Release(old)) Platform::Destroy(&old->gameObject());
    }
    const size_t n = all.size();
    if (t.costs.size() != n || t.items.size() != n)
        Platform::Log::Warning("MergeSystem: the saved grid has " + std::to_string(t.costs.size()) + " costs and " +
                               std::to_string(t.items.size()) + " items for " + std::to_string(n) +
                               " cells; entries beyond the grid are dropped, missing ones keep the scene's cell");
    // Prices are restored before items, because the item loop reads them to tell open cells from
    // closed ones.
    for (size_t k = 0; k < n && k < t.costs.size(); ++k) {
        if (SoundCost(t.costs[k]))
            all[k]->cost = t.costs[k];
        else
            Platform::Log::Warning("MergeSystem: cell " + std::to_string(k) + " has an unreadable saved price (" +
                                   Number(t.costs[k].value) + ", unit " +
                                   std::to_string(static_cast<std::int32_t>(t.costs[k].unit())) +
                                   "); it keeps its scene price");
    }
    std::vector<Blueprint*> homeless;
    for (size_t k = 0; k < n && k < t.items.size(); ++k) {
        if (!t.items[k] || t.items[k]->tier == 0) continue;
        BlueprintData d = *t.items[k];
        if (!IsKnown(d.type)) {
            Platform::Log::Warning("MergeSystem: cell " + std::to_string(k) + " holds a blueprint of unknown kind " +
                                   std::to_string(static_cast<std::int32_t>(d.type)) + "; it is left empty");
            continue;
        }
        Upgrade* config = nullptr;
        for (auto& u : upgrades)
            if (u && u->Type() == d.type) config = u.get();
        // The catalogue's own top tier is the limit; a kind without a catalogue is held to the
        // general maximum.
        const int top = config ? config->Max() : UpgradeStatus::max;
        if (d.tier < 0 || d.tier > top) {
            // With a top of 10, a saved tier 12 becomes 10, while a tier of -1 gives 0 and leaves
            // the cell empty.
            const int fixed = d.tier < 0 ? 0 : top;
            Platform::Log::Warning("MergeSystem: cell " + std::to_string(k) + " holds " + d.ToString() +
                                   ", outside tiers 1.." + std::to_string(top) +
                                   (fixed ? "; it becomes tier " + std::to_string(fixed) : "; it is left empty"));
            if (!fixed) continue;
            d.tier = fixed;
        }
        Blueprint* b = nullptr;
        if (!d.Populate(b)) {
            Platform::Log::Warning("MergeSystem: no blueprint for " + d.ToString() + " in cell " + std::to_string(k));
            continue;
        }
        b->transform().SetPosition(all[k]->transform().position() + Platform::Vector3(0, offset, 0));
        // The price decides, not the lock: locks for the restored prices are made only by Init at
        // the end.
        if (all[k]->cost.isFree())
            all[k]->Place(b);
        else
            homeless.push_back(b);  // a closed cell cannot hold anything
    }
    // Runs after all the saved items have been placed; done earlier, a displaced blueprint could
    // take the cell of a later entry.
    for (Blueprint* b : homeless) {
        MergeCell* free = nullptr;
        for (MergeCell* c : all)
            if (c->cost.isFree() && !c->Item()) {
                free = c;
                break;
            }
        if (free) {
            Platform::Log::Warning("MergeSystem: a saved blueprint lay on a locked cell; moved to a free one");
            b->transform().SetPosition(free->transform().position() + Platform::Vector3(0, offset, 0));
            free->Place(b);
        } else {
            Platform::Log::Warning("MergeSystem: a saved blueprint lay on a locked cell and no cell is free; dropped");
            Platform::Destroy(&b->gameObject());
        }
    }
    // Comes last because Init builds the locks from the restored prices and AdjustTiers counts the
    // blueprints just placed.
    Init();
}

MergeData MergeSystem::Dump() {
    MergeData d;
    for (MergeCell* c : Cells()) {
        d.costs.push_back(c->cost);
        // A blueprint being dragged still belongs to its cell, where it returns if the drop fails.
        Draggable* it = c->Item();
        if (!it && c == source.get() && isHolding) it = pick.get();
        auto* b = dynamic_cast<Blueprint*>(it);
        // An empty cell still adds an entry, which keeps both arrays in step with the cell order
        // that Store relies on.
        d.items.push_back(b ? std::optional<BlueprintData>(b->Dump()) : std::nullopt);
    }
    return d;
}

// Rebuilds the working state from the scene and can run again. The order counts: cells are
// collected before their locks are made, the general switching comes before the tutorial's
// exceptions, and the state machine starts last. Update does nothing until this has run.
void MergeSystem::Init() {
    isInitialized = false;
    cells.clear();
    if (workspace)
        for (MergeCell* c : workspace->gameObject().GetComponentsInChildren<MergeCell>(true))
            if (!dynamic_cast<Recycler*>(c)) cells.emplace_back(c);
    // The queue follows the cell order and only its front lock is active, so the locks have their
    // turn one after another.
    locks.clear();
    for (MergeCell* c : Cells()) {
        c->Setup(this);
        if (!c->cost.isFree() && c->cellLock) locks.emplace_back(c->cellLock);
    }
    if (!locks.empty()) {
        locks.front()->active = true;
        locks.front()->UpdateLabel(Wallet::money());
    }
    defaultOptions =
        Utility::Experimental::Physics::CastOptions(1000, layerMask, Platform::QueryTriggerInteraction::Collide, false);
    // Without the merge camera no pointer ray can be cast, so the whole component is switched off.
    SetEnabled(static_cast<bool>(mergeCam));
    SwitchCells(Tutorial::Introduced());
    if (UpgradeDelegate* u = upgrader.get()) u->SetEnabled(Tutorial::Allows(Feature::CarDrop));
    // The two tutorial cells are set after SwitchCells, which writes the enabled flag of each cell
    // and would undo these choices.
    if (MergeCell* f = first.get()) f->SetEnabled(Tutorial::Allows(Feature::FirstCell) && f->cost.isFree());
    if (MergeCell* s = second.get()) s->SetEnabled(Tutorial::Allows(Feature::SecondCell) && s->cost.isFree());
    isInitialized = true;
    AdjustTiers();
    state = Utility::State();
    state.TransitionTo(Utility::State::F("Free", [this](Utility::Step st) { Free(st); }));
    ReleaseValue() = false;
}

void MergeSystem::SwitchCells(bool e) {
    // A cell that still has a price stays disabled even when the grid is switched on.
    for (MergeCell* c : Cells()) c->SetEnabled(e && c->cost.isFree());
}

void MergeSystem::AdjustTiers() {
    // Builds the best tier of each kind anew from the car, the cells and the blueprint in hand. A
    // car engine of tier 3 beside a tier 5 engine in the grid gives 5. Nothing is carried over
    // from the former maxTiers, so a value can also fall when its blueprint is gone.
    UpgradeStatus m = CarStatus();
    for (MergeCell* c : Cells())
        if (auto* b = dynamic_cast<Blueprint*>(c->Item()))
            if (b->Tier() > m[b->Type()]) m.Set(b->Type(), b->Tier());
    if (auto* b = dynamic_cast<Blueprint*>(pick.get()))
        if (isHolding && b->Tier() > m[b->Type()]) m.Set(b->Type(), b->Tier());
    maxTiers = m;
}

// ---- the hint

void MergeSystem::ShowHint() {
    Hint* h = hint.get();
    if (h) h->Hide();
    if (!Tutorial::Introduced()) return;
    // A working copy: the search raises it as candidates are found, and the car's own status stays
    // untouched.
    UpgradeStatus q = CarStatus();
    int a = 0;
    MergeCell *pairI = nullptr, *pairJ = nullptr, *candidate = nullptr;
    const auto all = Cells();
    for (MergeCell* i : all) {
        auto* b = dynamic_cast<Blueprint*>(i->Item());
        if (!b || !i->enabled()) continue;
        for (MergeCell* j : all) {
            if (j == i || !j->enabled()) continue;
            auto* o = dynamic_cast<Blueprint*>(j->Item());
            if (!o || o->Type() != b->Type() || o->Tier() != b->Tier()) continue;
            // `a` holds the tier of the last choice. Two tier 3 engines become the pair and set it
            // to 3, so neither passes the test for a car candidate below, which asks for a tier
            // above `a`.
            if (!pairI || b->Tier() > a) {
                pairI = i;
                pairJ = j;
                a = b->Tier();
            }
        }
        // A lone blueprint qualifies for the car from the car's own tier upwards. With a tier 2
        // engine mounted, a single tier 3 engine passes both tests (3 > 0 and 3 >= 2) and the
        // arrow points to the car.
        if (b->Tier() > a && b->Tier() >= q[b->Type()] && candidate != i) {
            candidate = i;
            a = b->Tier();
            q.Set(b->Type(), b->Tier());
        }
    }
    if (!h) return;
    if (candidate)
        h->Show(candidate, nullptr);
    else if (pairI)
        h->Show(pairI, pairJ);
}

// ---- buying

Upgrade* MergeSystem::ChooseKind() {
    // Unset catalogues are left out, and list and weights share their index from here on. The
    // result is null only when no catalogue is set.
    std::vector<Upgrade*> list;
    for (auto& u : upgrades)
        if (u) list.push_back(u.get());
    if (list.empty()) return nullptr;
    if (Tutorial::Allows(Feature::BuyFirstKind)) return list[0];
    // With a single catalogue the second tutorial purchase falls back to the first kind.
    if (Tutorial::Allows(Feature::BuySecondKind)) return list.size() > 1 ? list[1] : list[0];
    std::vector<float> weights(list.size(), 0.0f);
    const bool late = Tutorial::Passed(Tutorial::Chapter::Racing);
    for (size_t k = 0; k < list.size(); ++k) {
        const float m = static_cast<float>(maxTiers[list[k]->Type()]);
        // Favours the kinds that lag behind. Early on the eighth power makes this drastic: best
        // tier 0 weighs 1/2, tier 1 only 1/257. Once the Racing chapter is passed the slope is
        // gentle: tier 0 weighs 1, tier 12 about 0.67, tier 24 one half.
        const float d = late ? m / 24 : std::pow(m + 1, 8.0f);
        float w = 1 / (d + 1);
        // A kind at its top tier is halved but never excluded, so a purchase still finds a kind
        // when all of them are at the top.
        if (static_cast<int>(m) == list[k]->Max()) w /= 2;
        weights[k] = w;
        std::string line = "weights: ";
        for (size_t j = 0; j < 3; ++j) line += (j ? ", " : "") + Number(j < weights.size() ? weights[j] : 0.0f);
        Platform::Log::Info(line);
    }
    return Utility::Random::Pick(list, weights);
}

// Chooses a kind, a cell and a tier, then places the blueprint, saves and refreshes the hint. It
// takes no money itself. If there is no catalogue, no cell or no blueprint for the tier, nothing
// is placed or saved.
void MergeSystem::AddPart() {
    // Draws, in order: the kind (weighted, outside the tutorial's fixed purchases), the cell
    // (uniform over the empty cells, outside the tutorial's fixed cells), the tier (weighted,
    // only once the kind has reached tier 5).
    Upgrade* config = ChooseKind();
    MergeCell* cell = nullptr;
    const bool intoFirst = Tutorial::Allows(Feature::BuyIntoFirstCell);
    const bool intoSecond = Tutorial::Allows(Feature::BuyIntoSecondCell);
    if (Tutorial::Allows(Feature::OpenFirstCellOnBuy))
        if (MergeCell* f = first.get()) f->SetEnabled(true);
    if (Tutorial::Allows(Feature::OpenSecondCellOnBuy))
        if (MergeCell* s = second.get()) s->SetEnabled(true);
    if (intoFirst || intoSecond) {
        // If both tutorial steps apply, the second cell wins.
        cell = intoSecond ? second.get() : first.get();
        Tutorial::Heard(Tutorial::Cue::PartBought);
    } else {
        const auto empty = EmptyCells();
        if (!empty.empty()) cell = Utility::Random::Pick(empty);
    }
    // A tutorial cell that is taken (or closed) gives way to any empty cell.
    if (cell && !cell->isEmpty()) {
        const auto empty = EmptyCells();
        // Takes the first empty cell without another random draw.
        cell = empty.empty() ? nullptr : empty.front();
    }
    if (config && cell) {
        const int m = maxTiers[config->Type()];
        int tier = 1;
        // Purchases trail the best tier once it reaches 5: at 5 the draw is tier 1 with weight 0.8
        // or tier 2 with 0.2, at 10 it is tier 6 or 7. Below 5 the part is tier 1, so the
        // subtraction cannot reach 0.
        if (m >= 5) {
            const int choices[2] = {m - 4, m - 3};
            const float w[2] = {0.8f, 0.2f};
            tier = Utility::Random::Pick(choices, std::span<const float>(w, 2));
        }
        Blueprint* b = nullptr;
        if (config->GetBlueprint(tier, b)) {
            b->transform().SetPosition(cell->transform().position() + Platform::Vector3(0, offset, 0));
            // Placed even in a cell the tutorial keeps disabled: a purchase always lands.
            cell->Place(b);
            Save();
            // Matters for the first blueprint of a kind, when the best tier is still 0; later
            // draws do not exceed it.
            if (tier > maxTiers[config->Type()]) maxTiers.Set(config->Type(), tier);
        }
    } else if (config) {
        Platform::Log::Warning("MergeSystem: a part was bought with no empty cell; nothing placed");
    }
    ShowHint();
}

// ---- picking and dragging

bool MergeSystem::CastPointer(Platform::RaycastHit& hit) const {
    Platform::Camera* cam = mergeCam.get();
    if (!cam) return false;
    const Platform::Vector2 p = MobileInput::touchPoint();
    const Platform::Ray ray = cam->ScreenPointToRay(Platform::Vector3(p.x, p.y, 0));
    return Utility::Experimental::Physics::Cast(
        ray, [&hit](const Platform::RaycastHit& h) { hit = h; }, nullptr, defaultOptions);
}

// Finds a place for a blueprint that must not stay without a cell. Place is used instead of Hold,
// so even a disabled cell takes it back and no merge can happen on the way.
void MergeSystem::Home(Draggable* d, MergeCell* preferred) {
    if (!d) return;
    if (preferred && !preferred->Item()) {
        preferred->Place(d);
        return;
    }
    // The cell was filled meanwhile (a purchase made during the drag may land in the held
    // blueprint's cell): any empty cell, or else it is lost with a log line.
    const auto empty = EmptyCells();
    if (!empty.empty()) {
        empty.front()->Place(d);
    } else {
        Platform::Log::Warning("MergeSystem: no cell to return a blueprint to; it is dropped");
        Platform::Destroy(&d->gameObject());
    }
}

void MergeSystem::PutBack() {
    if (source) Home(pick.get(), source.get());
    // Ends the hold, so the blueprint is counted through its cell from now on. `source` keeps its
    // value, which is why Dump also asks isHolding before it trusts it.
    pick.reset();
}

void MergeSystem::Start() {
    ShowHint();
}

void MergeSystem::Update() {
    if (!isInitialized) return;
    released_ = false;
    state.OnUpdate();
    // Derived from the state's name: HasSpace, Dump and AdjustTiers depend on it, so the string
    // here must match the one given to TransitionTo. It changes only after OnUpdate, not during a
    // state's own steps.
    isHolding = state.ToString() == "Dragging";
}

void MergeSystem::Free(Utility::Step step) {
    switch (step) {
        case Utility::Step::Enter:
            // Drops and cancelled drags come back here, so the hint and the best tiers follow
            // whatever the drag changed.
            ShowHint();
            AdjustTiers();
            break;
        case Utility::Step::Update:
            if (!TouchProvider::Active() && TouchProvider::touchEvent() == TouchEvent::Press) {
                Platform::RaycastHit hit;
                if (CastPointer(hit))
                    if (Platform::GameObject* go = hit.gameObject()) {
                        if (auto* cell = go->GetComponent<MergeCell>()) {
                            Draggable* p = nullptr;
                            // An empty cell gives nothing to drag, and the state stays Free.
                            if (cell->Release(p)) {
                                source = cell;
                                pick = p;
                                state.TransitionTo(
                                    Utility::State::F("Dragging", [this](Utility::Step st) { Dragging(st); }));
                            }
                        } else if (auto* lock = go->GetComponent<CellLock>()) {
                            // The lock keeps this callback, so it holds a reference that reads as
                            // none once the grid is destroyed.
                            Platform::Ref<MergeSystem> self = this;
                            lock->Unlock([self] {
                                MergeSystem* s = self.get();
                                if (!s) return;
                                // Relies on the opened lock being the front one, the only lock
                                // marked active. Locks destroyed meanwhile read as none and are
                                // skipped, then the next one gets its turn with a label for the
                                // current balance.
                                if (!s->locks.empty()) s->locks.pop_front();
                                while (!s->locks.empty() && !s->locks.front()) s->locks.pop_front();
                                if (!s->locks.empty()) {
                                    s->locks.front()->active = true;
                                    s->locks.front()->UpdateLabel(Wallet::money());
                                }
                                s->Save();
                            });
                        }
                    }
            }
            // A cancel asked for while nothing is dragged is dropped.
            ReleaseValue() = false;
            break;
        case Utility::Step::Exit:
            break;
    }
}

void MergeSystem::Dragging(Utility::Step step) {
    switch (step) {
        case Utility::Step::Enter:
            // Asked again at each pickup, because the tutorial may have moved on since Init.
            if (UpgradeDelegate* u = upgrader.get()) u->SetEnabled(Tutorial::Allows(Feature::CarDrop));
            break;
        case Utility::Step::Update: {
            Platform::RaycastHit hit;
            if (!CastPointer(hit)) {
                // With nothing under the pointer the blueprint stays where it is; letting go there
                // sends it home.
                if (MobileInput::touchUp()) {
                    PutBack();
                    state.TransitionTo(Utility::State::F("Free", [this](Utility::Step st) { Free(st); }));
                }
                break;
            }
            _hit = hit;
            if (Draggable* p = pick.get()) {
                const Platform::Vector2 m = MobileInput::movement();
                // The urgency is the squared length of the pointer's movement, capped at 10: a
                // movement of (2, 1) gives 5, one of (4, 0) gives 16 and is cut to 10.
                p->Follow(hit.point + Platform::Vector3(0, offset, 0), std::min(glm::dot(m, m), 10.0f));
            }
            if (ReleaseValue()) {
                // The blueprint is back in its cell; this frame's drop handling must not move it
                // again (a release over its own cell would otherwise merge it with itself).
                PutBack();
                state.TransitionTo(Utility::State::F("Free", [this](Utility::Step st) { Free(st); }));
                ReleaseValue() = false;
                break;
            }
            if (!MobileInput::touchUp()) break;
            Draggable* p = pick.get();
            MergeCell* src = source.get();
            Platform::GameObject* go = hit.gameObject();
            auto* dst = go ? go->GetComponent<MergeCell>() : nullptr;
            auto* car = go ? go->GetComponent<UpgradeDelegate>() : nullptr;
            if (!p) {
                // The blueprint went while held (a scene change, a debug tool): nothing to drop.
            } else if (dst) {
                if (dst == src) {
                    // Goes through Home and not Hold, so the return also works when the cell is
                    // disabled or a purchase has filled it during the drag.
                    PutBack();
                } else if (dst->Hold(p, false)) {
                    pick.reset();  // moved or merged; the source is empty already
                } else if (!dst->Item() || !dst->enabled()) {
                    // A closed, disabled or refusing cell: the blueprint goes home.
                    PutBack();
                } else {
                    // The target is enabled and holds a blueprint that does not merge with this
                    // one, so the two change places. Release has to come first, since Hold accepts
                    // a blueprint without merging only in an empty cell.
                    Draggable* former = nullptr;
                    dst->Release(former);
                    dst->Hold(p, false);
                    pick.reset();
                    if (former) {
                        former->transform().SetPosition(p->transform().position());
                        // The source cell has been empty since the pickup unless a purchase landed
                        // there, in which case Home looks for another.
                        Home(former, src);
                    }
                }
            } else if (car) {
                auto* b = dynamic_cast<Blueprint*>(p);
                // An empty outcome means the car did not take the part; an item that is no
                // Blueprint is treated the same way and goes home.
                std::optional<Outcome> outcome = b ? car->Hold(b) : std::nullopt;
                if (outcome) {
                    const Platform::Vector3 at = p->transform().position();
                    pick.reset();
                    // After a swap the car gives back a surplus blueprint, which starts at the
                    // dropped one's position and goes to the source cell.
                    if (outcome->action == Outcome::Action::Swap)
                        if (Blueprint* surplus = outcome->surplus.get()) {
                            surplus->transform().SetPosition(at);
                            Home(surplus, src);
                        }
                    Tutorial::Heard(Tutorial::Cue::PartMounted);
                } else {
                    PutBack();
                }
            } else {
                PutBack();
            }
            state.TransitionTo(Utility::State::F("Free", [this](Utility::Step st) { Free(st); }));
            break;
        }
        case Utility::Step::Exit:
            // Saves after each drag. The drop must have cleared `pick` by now: isHolding can still
            // be true here, and Dump would then record a blueprint that has moved a second time,
            // in its source cell.
            Save();
            break;
    }
}

}  // namespace Racer
