#pragma once
// The component runtime: owns the scenes and their objects, runs the frame loop and the
// lifecycle callbacks. One World is current at a time (tests make their own).
//
// Frame order: input poll -> fixed steps (FixedUpdate, physics step) -> Start -> Update ->
// routines -> value animation -> LateUpdate -> render -> end-of-frame routines ->
// deferred destroys and scene load.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Time.h"

namespace Platform {

// Builds a fresh object tree and returns its root; "copying a template" calls it.
using Template = std::function<GameObject*()>;

class World {
public:
    // Phases in which platform systems (physics, tweens, renderer, input) hook into the frame.
    enum class Phase { InputPoll, PhysicsStep, Animation, Render, EndOfFrame };

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* TryCurrent();

    // ---- objects
    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
    // Deferred to the end of the frame. A component or a whole object tree.
    void Destroy(Object* o);
    void DestroyImmediate(Object* o);
    void DontDestroyOnLoad(GameObject& go);
    bool survivesLoads(const GameObject& go) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->destroyPending_ || (!includeInactive && !o->activeInHierarchy_)) continue;
            if (auto* c = o->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (o->destroyPending_ || (!includeInactive && !o->activeInHierarchy_)) continue;
            for (auto* c : o->GetComponents<T>()) out.push_back(c);
        }
        return out;
    }
    GameObject* Find(const std::string& name) const;
    size_t objectCount() const { return objects_.size(); }

    // ---- scenes (registered once, in build order)
    int AddScene(const std::string& name, std::function<void()> build);
    int sceneCountInBuild() const { return static_cast<int>(scenes_.size()); }
    int SceneIndex(const std::string& name) const;  // -1 when unknown
    int activeSceneIndex() const { return activeScene_; }
    std::string activeSceneName() const;
    // Performed at the end of the frame; the last request wins.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    // Loads at once (start-up, tests).
    void LoadSceneNow(int buildIndex);
    bool loadPending() const { return pendingLoad_ >= 0; }
    // Performs a requested load now (start-up, before the first frame).
    void PerformPendingLoad() {
        if (pendingLoad_ >= 0) LoadSceneNow(pendingLoad_);
    }
    bool building() const { return building_ > 0; }

    // ---- templates by name (the resources)
    void RegisterResource(const std::string& name, Template t);
    const Template* Resource(const std::string& name) const;

    // ---- frame
    void Step(float frameSeconds);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    int AddSystem(Phase phase, std::function<void()> fn);
    void RemoveSystem(int id);

    // ---- application notifications (behaviours first, then platform listeners)
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void NotifyQuit();
    Event<bool> onPause;
    Event<bool> onFocus;
    Event<> onQuit;
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // ---- per-world state
    // The world's one T, made on first use and destroyed with the world, after its objects and
    // in the reverse order of making. Engine systems and caches keep their state here rather than
    // in statics, so a new world starts clean and two worlds never see each other's state.
    template <class T>
    T& Get() {
        const std::type_index key(typeid(T));
        for (auto& s : slots_)
            if (s.key == key) return *static_cast<T*>(s.value.get());
        auto owned = std::make_shared<T>();
        T& ref = *owned;
        slots_.push_back(Slot{key, std::move(owned)});
        return ref;
    }
    // The world's T if it was made, else none.
    template <class T>
    T* Find() const {
        const std::type_index key(typeid(T));
        for (auto& s : slots_)
            if (s.key == key) return static_cast<T*>(s.value.get());
        return nullptr;
    }

    // ---- internals used by GameObject, Behaviour and Transform
    void OnAttached(Component& c);
    void OnActiveChanged(GameObject& go);
    void OnEnabledChanged(Behaviour& b);
    RoutineHandle StartRoutine(Behaviour& runner, Routine r);
    void StopRoutines(Behaviour& runner);
    void OnParentChanged(GameObject& go);
    size_t routineCount() const { return routines_.size(); }

    // Runs f as a callback: an exception is logged and abandons only this call.
    template <class F>
    static void Guard(const Object& who, const char* what, F&& f);

private:
    struct SceneInfo {
        std::string name;
        std::function<void()> build;
    };
    struct RoutineRecord {
        Behaviour* runner;
        std::shared_ptr<AliveToken> runnerToken;
        std::vector<std::shared_ptr<Routine>> stack;
        std::shared_ptr<RoutineState> state;
        Wait::Kind kind = Wait::Kind::NextFrame;
        double until = 0;
        std::function<bool()> predicate;
        long long resumedFrame = -1;
    };
    struct System {
        int id;
        Phase phase;
        std::function<void()> fn;
        bool removed = false;
    };
    int runningSystems_ = 0;
    struct Slot {
        std::type_index key;
        std::shared_ptr<void> value;
    };
    std::vector<Slot> slots_;

    void Activate(GameObject& go, bool active);
    void Deliver(Behaviour& b, bool nowActive);
    void RunAwakeEnable(Behaviour& b);
    void SortBehaviours();
    static void SortByExecutionOrder(std::vector<Ref<Behaviour>>& list);
    void RunQueuedAwakes();
    void RunStarts();
    void RunRoutines(bool endOfFrame);
    bool ResumeRecord(RoutineRecord& r);
    bool ScheduleWait(RoutineRecord& r);
    void RunSystems(Phase p);
    void FlushDestroys();
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void UnloadScene();
    void SetSceneRecursive(GameObject& go, int scene);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;                               // in execution order once sorted
    std::vector<Behaviour*> updaters_, lateUpdaters_, fixedUpdaters_;  // rebuilt with the sort
    int inPass_ = 0;
    template <class F>
    void RunPass(std::vector<Behaviour*>& list, const char* what, F&& call);
    bool behavioursDirty_ = false;
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<Ref<Behaviour>> pendingAwake_;  // while a scene is being built
    std::vector<Object*> pendingDestroy_;
    std::vector<RoutineRecord> routines_;
    std::vector<RoutineRecord> newRoutines_;
    bool inRoutinePass_ = false;
    std::vector<System> systems_;
    int nextSystem_ = 1;
    std::vector<SceneInfo> scenes_;
    std::map<std::string, Template> resources_;
    int activeScene_ = -1;
    int activeSceneHandle_ = 2;
    int nextSceneHandle_ = 3;
    int pendingLoad_ = -1;
    int building_ = 0;
    unsigned long long sequence_ = 0;
    TimeState time_;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
    World* previous_ = nullptr;
};

// Shorthands for game code.
inline void Destroy(Object* o) {
    World::Current().Destroy(o);
}
inline void DontDestroyOnLoad(GameObject& go) {
    World::Current().DontDestroyOnLoad(go);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}
inline GameObject* Instantiate(const Template& t, Transform* parent = nullptr) {
    return World::Current().Instantiate(t, parent);
}

}  // namespace Platform

#include <exception>
#include <string>

#include "platform/runtime/Log.h"

template <class F>
void Platform::World::Guard(const Object& who, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + what + " of " + who.name + ": " + e.what(), &who);
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + what + " of " + who.name, &who);
    }
}
