/*
 * Holds the parts of objects, components and behaviours that need the World. State changes are
 * stored here first and then reported to the owning World, which also starts and stops routines,
 * so these calls need an object whose world_ is set.
 */
#include "platform/runtime/GameObject.h"

#include "platform/runtime/World.h"

namespace Platform {

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return World::Current().CreateObject(name, parent);
}

GameObject::~GameObject() {
    // Done before the components go, so a Ref to this object already reads as none while their
    // destructors run.
    MarkDead();
    // Components go before the object; the transform last, since others may read it.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) it->reset();
    components_.clear();
}

void GameObject::SetActive(bool value) {
    // Setting the same value again returns early, so the World hears of real changes only.
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    world_->OnActiveChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> c, int order, unsigned callbacks) {
    Component& ref = *c;
    // The reference outlives the move below, since only the pointer moves. Owner, name and order
    // are filled in before OnAttached, so the World receives a complete component.
    ref.callbacks_ = callbacks;
    ref.gameObject_ = this;
    ref.name = name;
    ref.executionOrder_ = order;
    components_.push_back(std::move(c));
    world_->OnAttached(ref);
}

Transform& Component::transform() const {
    return gameObject_->transform();
}
int Component::layer() const {
    return gameObject_->layer;
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    gameObject().world_->OnEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    return gameObject().world_->StartRoutine(*this, std::move(routine));
}

void Behaviour::StopAllCoroutines() {
    gameObject().world_->StopRoutines(*this);
}

}  // namespace Platform
