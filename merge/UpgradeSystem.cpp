/*
 * Keeps a car's saved tiers and its mounts in step. Start brings the saved tiers into range
 * through Store, then pushes them onto the mounts; Apply, Upgrade and Downgrade change a mount
 * first and copy its resulting tier back into status. OnUpgrade is raised after that copy, so a
 * listener already reads the new tiers.
 */
#include "merge/UpgradeSystem.h"

#include <algorithm>
#include <limits>

#include "economy/Globals.h"
#include "merge/Blueprint.h"
#include "merge/CostButton.h"
#include "platform/runtime/Log.h"
#include "services/WorkshopServices.h"

namespace Racer {

void UpgradeSystem::Start() {
    // The status may have been set directly rather than through Store; a negative tier would
    // otherwise mount the debug substitute.
    Store(status);
    for (auto& r : mounts)
        if (Mount* m = r.get()) {
            // While debugging, every mount gets -1 and status keeps the saved tiers.
            m->Setup(debugging ? -1 : status[m->Type()]);
            // Reads back what the mount settled on; the floor of 0 keeps a negative tier out of
            // the saved status.
            if (!debugging) status.Set(m->Type(), std::max(m->Tier, 0));
        }
    OnUpgrade.Invoke(*this);
}

void UpgradeSystem::Mirror(Mount& m) {
    status.Set(m.Type(), m.Tier);
}

std::optional<Outcome> UpgradeSystem::Apply(Blueprint* blueprint) {
    if (!blueprint) return std::nullopt;
    Mount* mount = nullptr;
    // The first mount of the kind wins; empty references are skipped.
    for (auto& r : mounts)
        if (Mount* m = r.get(); m && m->Type() == blueprint->Type()) {
            mount = m;
            break;
        }
    if (!mount) return std::nullopt;
    // Taken from the blueprint, so the event reports the tier that was dropped, not the one the
    // mount ends with.
    const int dropped = blueprint->Tier();
    const UpgradeType kind = blueprint->Type();
    auto outcome = mount->Apply(blueprint, false);
    // A refusal leaves status alone and raises no event.
    if (!outcome) return std::nullopt;
    Mirror(*mount);
    OnUpgrade.Invoke(*this);
    WorkshopServices::Send(eventName, {{"type", static_cast<std::int32_t>(kind)}, {"tier", dropped}});
    return outcome;
}

void UpgradeSystem::Upgrade(int i) {
    // A bad index or an empty reference is ignored without an event.
    if (i < 0 || i >= static_cast<int>(mounts.size()) || !mounts[static_cast<size_t>(i)]) return;
    Mount& m = *mounts[static_cast<size_t>(i)];
    m.Upgrade();
    Mirror(m);
    OnUpgrade.Invoke(*this);
}

void UpgradeSystem::Downgrade(int i) {
    if (i < 0 || i >= static_cast<int>(mounts.size()) || !mounts[static_cast<size_t>(i)]) return;
    Mount& m = *mounts[static_cast<size_t>(i)];
    m.Downgrade();
    Mirror(m);
    OnUpgrade.Invoke(*this);
}

void UpgradeSystem::Reset() {
    status = UpgradeStatus(0, 0, 0);
    for (auto& r : mounts)
        if (Mount* m = r.get()) m->Reset();
    OnUpgrade.Invoke(*this);
}

void UpgradeSystem::Setup(const std::array<int, 3>& tiers) {
    for (size_t k = 0; k < mounts.size() && k < tiers.size(); ++k)
        if (Mount* m = mounts[k].get()) {
            // Pairing is by position, but status is filed under the mount's own kind; the shorter
            // of the two lists ends the loop.
            m->Setup(tiers[k]);
            status.Set(m->Type(), tiers[k]);
        }
}

float UpgradeSystem::GetPower() const {
    float sum = 0;
    for (auto& r : mounts)
        if (Mount* m = r.get()) sum += m->Power();
    return sum;
}

void UpgradeSystem::PerformChecks(Condition& baseline) const {
    const CostButton* parts = buyParts.get();
    const CostButton* income = incomeUpgrade.get();
    // With either button absent the condition stays as it came; without Globals, below, it fails.
    if (!parts || !income) return;
    baseline.And(Globals::instance() ? Globals::instance()->IncomeCap(parts->level()) >= income->level() : false);
}

// Changes status alone, not the mounts. The limit per kind is the lowest of 12 and the tops of its
// mounts' catalogues: with a top of 10, a saved 15 becomes 10 and a saved -2 becomes 0.
void UpgradeSystem::Store(UpgradeStatus t) {
    UpgradeStatus fixed = t;
    for (UpgradeType k : {UpgradeType::Engine, UpgradeType::Wheels, UpgradeType::Body}) {
        int top = UpgradeStatus::max;
        for (auto& r : mounts)
            if (Mount* m = r.get(); m && m->Type() == k && m->config) top = std::min(top, m->config->Max());
        const int v = t[k];
        const int c = std::clamp(v, 0, top);
        if (c != v) {
            Platform::Log::Warning("UpgradeSystem: saved " + Name(k) + " tier " + std::to_string(v) +
                                   " is outside 0.." + std::to_string(top) + "; using " + std::to_string(c));
            fixed.Set(k, c);
        }
    }
    status = fixed;
}

}  // namespace Racer
