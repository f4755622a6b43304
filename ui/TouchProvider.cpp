/*
 * Turns the pointer's state into one event per frame and walks the areas from the largest depth
 * down until one accepts it. Areas enter the list through Register or through the one-time search
 * in Init, and Add keeps either route from listing one twice. The event and the responsive switch
 * live in the world, while the list and the active area belong to this component.
 */
#include "ui/TouchProvider.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "ui/MobileInput.h"

namespace Racer {

TouchEvent TouchProvider::touchEvent() {
    const Platform::World* w = Platform::World::TryCurrent();
    const Dispatch* d = w ? w->Find<Dispatch>() : nullptr;
    return d ? d->touchEvent : TouchEvent::None;
}

bool TouchProvider::isResponsive() {
    const Platform::World* w = Platform::World::TryCurrent();
    const Dispatch* d = w ? w->Find<Dispatch>() : nullptr;
    return d ? d->isResponsive : true;
}

void TouchProvider::SetResponsive(bool responsive) {
    if (Platform::World* w = Platform::World::TryCurrent()) w->Get<Dispatch>().isResponsive = responsive;
}

TouchReceiver* TouchProvider::Active() {
    return exists() ? instance()->active.get() : nullptr;
}

void TouchProvider::Register(TouchReceiver* receiver) {
    if (!receiver) return;
    TouchProvider* p = instance();
    if (!p) return;
    // Init may already add this very receiver, so the Add below can find it there; the depth is
    // set in either case.
    p->Init();
    receiver->Build();
    receiver->depth = receiver->ComputeDepth();
    p->Add(receiver);
}

bool TouchProvider::Add(TouchReceiver* receiver) {
    for (const auto& r : receivers)
        if (r.get() == receiver) return false;
    receivers.emplace_back(receiver);
    return true;
}

void TouchProvider::Init() {
    if (initialized) return;
    initialized = true;
    canvas = GetComponent<Platform::UI::Canvas>();
    rectTransform = GetComponent<Platform::UI::RectTransform>();
    // Areas that skipped registration get their rank here: a button's Build leaves its depth
    // alone, and a depth never computed would put it behind everything drawn under it.
    for (TouchReceiver* r : Platform::World::Current().FindObjectsOfType<TouchReceiver>(true))
        if (Add(r)) r->depth = r->ComputeDepth();
    dispatch().isResponsive = true;
}

void TouchProvider::Awake() {
    Utility::Singleton<TouchProvider>::Awake();
}

void TouchProvider::Start() {
    Init();
}

void TouchProvider::Update() {
    Dispatch& d = dispatch();
    TouchEvent& touchEvent = d.touchEvent;
    const bool touching = MobileInput::touching();
    if (touching && MobileInput::touchDown())
        touchEvent = TouchEvent::Press;
    else if (touching)
        touchEvent = TouchEvent::Sustain;
    else if (MobileInput::touchUp())
        touchEvent = TouchEvent::Release;
    else
        touchEvent = TouchEvent::None;

    // Moves the origin to the screen centre, where hit boxes are measured from: on a 1080 by 1920
    // screen, (540, 960) becomes (0, 0).
    const Platform::Vector2 p = MobileInput::touchPoint() - MobileInput::screenSize() * 0.5f;

    std::erase_if(receivers, [](const Platform::Ref<TouchReceiver>& r) { return !r; });
    const auto all = receivers;  // an area's callback may register another
    // Comes before the early returns below, so areas are refreshed even with no touch or with
    // dispatch switched off.
    for (const auto& r : all)
        if (TouchReceiver* t = r.get()) Platform::World::Guard(*t, "Refresh", [t] { t->Refresh(); });

    if (!d.isResponsive) return;
    if (touchEvent == TouchEvent::None) {
        // Cleared on the first frame without a touch, not on the release itself, so readers still
        // see the area during the release frame.
        active.reset();
        return;
    }

    responsive.clear();
    for (const auto& r : all) {
        TouchReceiver* t = r.get();
        if (!t || !t->isActiveAndEnabled()) continue;
        // Hit boxes follow moving and animated elements.
        Platform::World::Guard(*t, "Build", [t] { t->Build(); });
        responsive.push_back(t);
    }
    // Equal depths keep their registration order.
    std::stable_sort(responsive.begin(), responsive.end(),
                     [](const TouchReceiver* a, const TouchReceiver* b) { return a->depth > b->depth; });
    const TouchEvent e = touchEvent;
    for (TouchReceiver* t : responsive) {
        // An Await earlier in this loop may have destroyed this area.
        if (!t->IsAlive()) continue;
        bool accepted = false;
        Platform::World::Guard(*t, "Await", [&] { accepted = t->Await(p, e); });
        if (accepted) {
            // When no area accepts, active keeps its earlier value, so a finger that slides off an
            // area still counts as held by it until the touch ends.
            active = t;
            break;
        }
    }
}

}  // namespace Racer
