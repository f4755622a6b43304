/*
 * Keeps one part model mounted and `Tier` in step with it. Both Apply overloads take the old part
 * off with Remove, hang the new one up with Place and then record its tier; Setup, Reset, Upgrade
 * and Downgrade build on these steps. Remove sets Tier to 0 when it takes a part off.
 */
#include "merge/Mount.h"

#include <algorithm>

#include "merge/Blueprint.h"
#include "merge/Part.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/tween/Tweens.h"

namespace Racer {

float Mount::Power() const {
    const Part* p = current.get();
    return p ? p->power() : 0.0f;
}

void Mount::Setup(int t) {
    // The part shown before set-up is let go; were it left under the container, the new
    // model would be drawn through it.
    if (Part* old = current.get()) {
        if (container && old->transform().IsChildOf(container.get())) Platform::Destroy(&old->gameObject());
    }
    // With `current` cleared, the Remove inside Apply finds nothing to shrink and Tier stays -1,
    // for which no blueprint is made, so set-up yields no surplus.
    current.reset();
    Tier = -1;
    if (t > 0) {
        Blueprint* b = nullptr;
        if (config && config->GetBlueprint(std::min(t, config->Max()), b)) {
            if (auto outcome = Apply(b, true)) Discard(outcome->surplus);
        }
    } else if (t < 0) {
        if (config) Apply(config->DebugPlaceholder(), true);
    } else {
        Reset();
    }
}

std::optional<Outcome> Mount::Apply(Blueprint* blueprint, bool force) {
    if (!blueprint || !config) return std::nullopt;
    // Kept because Remove clears Tier, and the swap below still needs the old value to make the
    // surplus.
    const int t = Tier;
    Part* next = nullptr;
    Outcome outcome;
    if (t == blueprint->Tier()) {
        // A merge on the car: the part of the next tier, unless there is none.
        Blueprint* up = blueprint->Upgrade();
        // Refusing before Remove leaves the mounted part and the dropped blueprint untouched.
        if (!up) return std::nullopt;
        Remove();
        next = up->Build();
        outcome.action = Outcome::Action::Apply;
        outcome.surplus = blueprint;
        Platform::Destroy(&blueprint->gameObject());
    } else {
        Remove();
        next = blueprint->Build();
        Blueprint* surplus = nullptr;
        config->GetBlueprint(t, surplus);
        outcome.action = Outcome::Action::Swap;
        outcome.surplus = surplus;
    }
    if (!next) {
        Platform::Log::Error("The " + config->ToString() + " catalogue made no part for a blueprint of tier " +
                             std::to_string(blueprint->Tier()));
        Tier = 0;
        return outcome;
    }
    current = next;
    next->OnApply(car.get());
    next->SetLayer(gameObject().layer);
    Place(*next);
    if (animated) {
        // The callback holds a Ref, since the part may be destroyed before its 0.4 seconds of
        // growth end.
        Platform::Ref<Part> grown = next;
        next->transform().localScale = Platform::Vector3(0.25f);
        Platform::Tweens::Scale(next->transform(), 1.0f, 0.4f)
            .SetEase(Platform::Ease::OutElastic, 2.251f)
            .OnComplete([grown] {
                if (Part* p = grown.get()) p->SetEnabled(true);
            });
    } else {
        next->transform().localScale = Platform::Vector3(1);
    }
    Tier = next->tier;
    if (!force)
        if (auto* f = fx.get()) f->Play();
    return outcome;
}

bool Mount::Apply(Part* part, bool force) {
    if (!part) return false;
    if (!force && Tier >= part->tier) return false;
    Remove();
    current = part;
    part->OnApply(car.get());
    Place(*part);
    part->SetEnabled(true);
    Tier = part->tier;
    if (auto* f = fx.get()) f->Play();
    return true;
}

void Mount::Place(Part& part) {
    auto& t = part.transform();
    t.SetParent(container ? container.get() : &transform(), false);
    t.localPosition = Platform::Vector3(0);
    t.localRotation = Platform::Quaternion(1, 0, 0, 0);
}

void Mount::Remove() {
    Part* p = current.get();
    // Cleared first, so the mount counts as empty while the old model still shrinks for 0.2
    // seconds.
    current.reset();
    if (!p) return;
    p->SetEnabled(false);
    // Must come before the shrink starts, or it would stop that tween as well as a running growth.
    Platform::Tweens::Kill(&p->transform());
    Platform::Ref<Platform::GameObject> go = &p->gameObject();
    Platform::Tweens::Scale(p->transform(), 0.0f, 0.2f).SetEase(Platform::Ease::InCirc).OnComplete([go] {
        if (auto* g = go.get()) Platform::Destroy(g);
    });
    Tier = 0;
}

void Mount::Reset() {
    // At -1 the tier 0 empty model passes the unforced check in Apply.
    Tier = -1;
    Part* empty = nullptr;
    if (config && config->GetPart(0, empty)) Apply(empty, false);
    Platform::Log::Debug("Mount reset: " + (config ? config->name : std::string("no catalogue")));
}

void Mount::Discard(Platform::Ref<Blueprint> b) {
    // A merge in Apply hands back a blueprint it has already destroyed, so one pending destruction
    // is left alone.
    if (Blueprint* p = b.get())
        if (!p->destroyPending() && !p->gameObject().destroyPending()) Platform::Destroy(&p->gameObject());
}

void Mount::Upgrade() {
    Blueprint* b = nullptr;
    // The next tier differs from the mounted one, so Apply swaps: from tier 3 it mounts 4 and the
    // tier 3 surplus is discarded.
    if (config && config->GetBlueprint(Tier + 1, b))
        if (auto outcome = Apply(b, true)) Discard(outcome->surplus);
}

void Mount::Downgrade() {
    Blueprint* b = nullptr;
    if (config && config->GetBlueprint(Tier - 1, b)) {
        if (auto outcome = Apply(b, true)) Discard(outcome->surplus);
    } else {
        // Nothing lies below tier 1, so from there the mount ends empty at tier 0.
        Remove();
    }
}

}  // namespace Racer
