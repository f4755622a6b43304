/*
 * Turns the catalogue's templates into live scene objects, and puts those templates in tier order.
 * GetPart and GetBlueprint share one pattern: clear the out pointer, check the index and the
 * template, instantiate, name the copy, then look up its component. A copy without the expected
 * component is logged and destroyed, so a false return leaves the caller nothing to clean up.
 * Synchronize has to make copies as well, because a template's tier can be read only from an
 * instance.
 */
#include "merge/Upgrade.h"

#include <algorithm>
#include <utility>

#include "merge/Blueprint.h"
#include "merge/Part.h"
#include "platform/runtime/Log.h"

namespace Racer {

namespace {
// The tier a template's copy declares; the copy is thrown away at once.
template <class T>
int TierOf(const Platform::Template& t) {
    // An empty template, a failed copy or a copy without the component counts as tier 0, so it
    // sorts ahead of the real tiers.
    if (!t) return 0;
    Platform::GameObject* go = Platform::World::Current().Instantiate(t);
    int tier = 0;
    if (go) {
        if (auto* c = go->GetComponent<T>()) tier = c->tier;
        Platform::World::Current().DestroyImmediate(go);
    }
    return tier;
}
}  // namespace

bool Upgrade::GetPart(int i, Part*& part) const {
    part = nullptr;
    const Platform::Template* t = nullptr;
    if (i == 0)
        t = &empty;
    else if (i >= 1 && i <= Max())
        t = &parts[static_cast<size_t>(i - 1)];
    // An index outside 0..Max() leaves `t` null; an index in range can still hold an empty
    // template.
    if (!t || !*t) return false;
    Platform::GameObject* go = Platform::World::Current().Instantiate(*t);
    if (!go) return false;
    go->name = i == 0 ? "No " + Name(type) : "Tier " + std::to_string(i) + " " + Name(type);
    part = go->GetComponent<Part>();
    if (!part) {
        Platform::Log::Error("Part model without a Part component: " + go->name);
        Platform::World::Current().Destroy(go);
        return false;
    }
    part->SetEnabled(false);
    return true;
}

bool Upgrade::GetBlueprint(int i, Blueprint*& plan) {
    plan = nullptr;
    // `plans` may be shorter than `parts`, so the index is checked against both sizes.
    if (i < 1 || i > Max() || static_cast<size_t>(i) > plans.size() || !plans[static_cast<size_t>(i - 1)]) return false;
    Platform::GameObject* go = Platform::World::Current().Instantiate(plans[static_cast<size_t>(i - 1)]);
    if (!go) return false;
    go->transform().SetPosition(Platform::Vector3(0, 0, 0));
    go->name = "Plans for tier " + std::to_string(i) + " " + Name(type);
    plan = go->GetComponent<Blueprint>();
    if (!plan) {
        Platform::Log::Error("Blueprint model without a Blueprint component: " + go->name);
        Platform::World::Current().Destroy(go);
        return false;
    }
    // The template cannot point back at its own catalogue, so the copy learns it here.
    plan->config = shared_from_this();
    // Runs after `config` is set, so the catalogue is in place during Init. shared_from_this()
    // needs this Upgrade to be owned by a shared_ptr already.
    plan->Init();
    return true;
}

// Unlike GetPart, hands the copy over under its own name and without disabling it.
Part* Upgrade::DebugPlaceholder() const {
    if (!debugPlaceholder) return nullptr;
    Platform::GameObject* go = Platform::World::Current().Instantiate(debugPlaceholder);
    return go ? go->GetComponent<Part>() : nullptr;
}

std::string Upgrade::Synchronize() {
    if (plans.size() != parts.size()) return "Error!";
    auto byTier = [](auto& list, auto tierOf) {
        // The tiers are read once up front, so sorting makes one copy per template rather than two
        // per comparison.
        std::vector<std::pair<int, Platform::Template>> keyed;
        for (auto& t : list) keyed.emplace_back(tierOf(t), t);
        std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (size_t k = 0; k < list.size(); ++k) list[k] = keyed[k].second;
    };
    byTier(parts, TierOf<Part>);
    byTier(plans, TierOf<Blueprint>);
    for (size_t k = 0; k < parts.size(); ++k) {
        Part* p = nullptr;
        if (GetPart(static_cast<int>(k + 1), p)) {
            Platform::Log::Info(p->gameObject().name + ": " + std::to_string(p->tier) + "\n");
            Platform::World::Current().DestroyImmediate(&p->gameObject());
        }
    }
    return "Done!";
}

std::string Upgrade::ToString() const {
    return "Config::" + Name(type);
}

}  // namespace Racer
