#pragma once
// A component attached to a scene object. Behaviours (below) add the enabled flag and the
// lifecycle callbacks.
#include <string>

#include "platform/runtime/Object.h"

namespace Platform {

class GameObject;
class ReferenceCheck;
class Transform;

class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    // The layer of the owning object (0..31).
    int layer() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Order used for creation and per-frame callbacks; lower runs first. Classes that need
    // a place in the order declare `static constexpr int executionOrder = N;`.
    int executionOrder() const { return executionOrder_; }
    bool destroyPending() const { return destroyPending_; }

    // Names the scene references this component cannot work without (ReferenceCheck.h).
    virtual void RequiredReferences(ReferenceCheck&) const {}

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    int executionOrder_ = 0;
    unsigned long long sequence_ = 0;
    unsigned callbacks_ = ~0u;  // which per-frame callbacks the class overrides
    bool destroyPending_ = false;
};

}  // namespace Platform
