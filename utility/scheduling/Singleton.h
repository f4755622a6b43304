#pragma once
// Base for components of which one instance per type is wanted. The per-instance
// `lifetime` decides what a second instance does on creation and whether the instance
// survives scene loads.
//
// Subclasses with their own Awake call the base step first:
//
//   void Awake() override { Singleton<SaveSystem>::Awake(); ... }
#include <cstdint>
#include <string>
#include <typeinfo>

#include "platform/runtime/Application.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/World.h"

namespace Racer {

namespace Utility {

namespace detail {
// The unqualified class name of a type, without namespaces or template arguments.
std::string SimpleTypeName(const std::type_info& type);
}  // namespace detail

enum class Lifetime : std::int32_t { Recycle = 0, Keep = 1, Replace = 2, ReplaceAndKeep = 3 };

template <class T>
class Singleton : public Platform::Behaviour {
public:
    Lifetime lifetime = Lifetime::Recycle;

    // The current instance; found in the loaded scenes or created on demand. None only
    // when the game is not playing.
    static T* instance() {
        if (!Platform::Application::isPlaying()) return nullptr;
        Platform::World& world = Platform::World::Current();
        Platform::Ref<T>& _instance = Instance(world);
        if (T* t = _instance.get()) return t;
        if (T* found = world.FindObjectOfType<T>()) {
            _instance = found;
            return found;
        }
        Platform::GameObject* go = world.CreateObject(detail::SimpleTypeName(typeid(T)));
        T* created = go->template AddComponent<T>();
        // Awake normally made it the instance already; it is deferred while a scene builds.
        if (!_instance) _instance = created;
        return _instance.get();
    }
    // The current instance, found in the loaded scenes but never created: none when the scene
    // has none (or the game is not playing). For singletons the scene must provide, whose
    // absence is a wiring error rather than something to make up.
    static T* Existing() {
        if (!Platform::Application::isPlaying()) return nullptr;
        Platform::World* world = Platform::World::TryCurrent();
        if (!world) return nullptr;
        Platform::Ref<T>& _instance = Instance(*world);
        if (T* t = _instance.get()) return t;
        if (T* found = world->FindObjectOfType<T>()) {
            _instance = found;
            return found;
        }
        return nullptr;
    }
    // Whether an instance exists, without finding or creating one.
    static bool exists() {
        Platform::World* world = Platform::World::TryCurrent();
        return world && static_cast<bool>(Instance(*world));
    }

protected:
    // The singleton step of creation.
    void Awake() override {
        const Lifetime life = lifetime;
        T* self = static_cast<T*>(this);
        Platform::Ref<T>& _instance = Instance(gameObject().world());
        T* current = _instance.get();
        if (current && current != self) {
            if (life == Lifetime::Replace || life == Lifetime::ReplaceAndKeep) {
                _instance = self;
                Platform::Destroy(current);
            } else {
                Platform::Destroy(this);
            }
            return;
        }
        _instance = self;
        if (life == Lifetime::Keep || life == Lifetime::ReplaceAndKeep) Platform::DontDestroyOnLoad(gameObject());
    }

private:
    // The instance belongs to its world, so worlds made one after another (tests) or side by
    // side on threads (the race simulator) never share one. Weak, so a destroyed component
    // reads as none.
    struct InstanceSlot {
        Platform::Ref<T> instance;
    };
    static Platform::Ref<T>& Instance(Platform::World& world) { return world.Get<InstanceSlot>().instance; }
};

}  // namespace Utility

}  // namespace Racer
