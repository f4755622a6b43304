/*
 * Defines the scene object that owns its components and offers typed lookup over them and over the
 * transform tree. AddComponent works out at compile time the order and the per-frame callbacks of
 * a class, then Attach stores the component and tells the World. The lookups share one rule:
 * components waiting for destruction are skipped. The Component lookup templates at the end
 * forward to the owning object.
 */
#pragma once
// A scene object: a name, a layer, an active flag, a transform and its components.
// Objects are owned by the runtime; hold them through Ref<GameObject> where they may go.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Transform.h"

namespace Platform {

class World;

class GameObject : public Object {
public:
    // A new object in the active scene (or the scene being built).
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);

    int layer = 0;

    Transform& transform() const { return *transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    int sceneHandle() const { return scene_; }
    // The world that owns the object.
    World& world() const { return *world_; }

    // The object takes ownership; the returned pointer is only borrowed and dies with the
    // component. Constructor code of T runs before Attach, so gameObject() must not be used there.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        int order = 0;
        // A class that declares no static executionOrder finds only Component's member function of
        // that name, which is not a valid expression on its own, so the test fails and order stays
        // 0. TrailRenderer declares 1000 and so runs after components left at 0.
        if constexpr (requires { T::executionOrder; }) order = T::executionOrder;
        unsigned callbacks = 0;
        // The type of &T::Update names the class that declares the function, so it still names
        // Behaviour when nothing overrides it. An override in a class between Behaviour and T
        // counts too. A class with Update and FixedUpdate but no LateUpdate gets 1 | 4 = 5.
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            // Only classes that override a per-frame callback are visited for it.
            if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) callbacks |= kUpdate;
            if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) callbacks |= kLateUpdate;
            if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) callbacks |= kFixedUpdate;
        }
        Attach(std::move(c), order, callbacks);
        return raw;
    }
    // Returns the first match in the order of attachment, or null. The dynamic_cast lets T be a
    // base class or an interface such as IColored, not just the exact class.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyPending())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyPending())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search for its whole subtree, not just for itself.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_->children())
            if (auto* t = ch->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // The search starts at this object and climbs to the root, whether or not the objects are
    // active.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (auto* c = t->gameObject().template GetComponent<T>()) return c;
        return nullptr;
    }
    // The raw list: unlike the lookups, it includes components waiting for destruction.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool destroyPending() const { return destroyPending_; }

    ~GameObject() override;

private:
    friend class World;
    friend class Transform;
    friend class Behaviour;
    // Private, so outside code has to go through Create, which lets the World make and own the
    // object.
    GameObject() = default;
    static constexpr unsigned kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4;
    void Attach(std::unique_ptr<Component> c, int order, unsigned callbacks);
    // One vector is passed down the recursion, so results come out depth first with parents before
    // children.
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* ch : transform_->children())
            ch->gameObject().template CollectInChildren<T>(out, includeInactive);
    }

    World* world_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    // A stored flag, so reading it doesn't walk up the parents; it must be brought up to date when
    // this object or an ancestor changes its active state.
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    int scene_ = 0;
};

// These bodies wait until here because Component.h only forward-declares GameObject, and they need
// the full class.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace Platform
