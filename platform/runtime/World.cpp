/*
 * Runs the life of a world: objects, behaviour callbacks, routines, scenes and systems, with Step
 * driving one frame in a fixed order. Attaching or activating a behaviour runs Awake and OnEnable
 * and queues Start; while building_ is above zero these awakes are collected and run once the tree
 * is complete. Destroy only marks and queues, and FlushDestroys frees at the end of the frame.
 * Callbacks may add, disable or destroy almost anything, so the loops work on Ref snapshots,
 * indices or deferred lists.
 */
#include "platform/runtime/World.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "platform/runtime/Log.h"

namespace Platform {
namespace {
// Per thread: the race simulator runs one world on each of its worker threads.
thread_local World* g_current = nullptr;
// Objects carrying this scene handle are passed over by UnloadScene.
constexpr int kDontDestroyScene = 1;
}  // namespace

// Worlds nest like a stack on their thread: the newest is current and its destructor brings back
// the one before, so they must end in reverse order.
World::World() : previous_(g_current) {
    g_current = this;
}

World::~World() {
    // Tear down without callbacks reaching a half-destroyed world: drop routines first.
    routines_.clear();
    newRoutines_.clear();
    // The raw pointers go before the objects they point into.
    behaviours_.clear();
    objects_.clear();
    systems_.clear();
    while (!slots_.empty()) slots_.pop_back();
    // Restored last, so destructors run by the lines above can still reach this world through
    // Current().
    g_current = previous_;
}

World& World::Current() {
    if (!g_current) throw std::logic_error("No World is running");
    return *g_current;
}
World* World::TryCurrent() {
    return g_current;
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(const std::string& name, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject());
    GameObject* raw = go.get();
    raw->name = name;
    raw->world_ = this;
    // A child joins its parent's scene, which may be the one that survives loads; a root joins the
    // active scene.
    raw->scene_ = parent ? parent->gameObject().scene_ : activeSceneHandle_;
    raw->activeInHierarchy_ = parent ? parent->gameObject().activeInHierarchy_ : true;
    objects_.push_back(std::move(go));
    raw->transform_ = raw->AddComponent<Transform>();
    if (parent) {
        // Linked directly instead of through SetParent, because scene and active state were
        // already taken from the parent.
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
    }
    return raw;
}

GameObject* World::Instantiate(const Template& t, Transform* parent) {
    if (!t) throw std::invalid_argument("Instantiate: empty template");
    // Like a clone, the whole tree exists before any of its components hears Awake.
    ++building_;
    GameObject* root = nullptr;
    try {
        root = t();
    } catch (...) {
        // Without this, one throwing template would leave building_ raised and later awakes would
        // only be queued.
        --building_;
        throw;
    }
    --building_;
    // The local pose is kept as the template made it. Parenting comes before the queued awakes, so
    // Awake already sees the final parent.
    if (root && parent) root->transform().SetParent(parent, false);
    // In a nested call, or inside a scene build, the outermost level runs the awakes.
    if (building_ == 0) RunQueuedAwakes();
    return root;
}

void World::Destroy(Object* o) {
    if (!o || !o->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        if (go->destroyPending_) return;
        // The whole subtree is marked, but only its top is queued; DestroyNow gathers the rest
        // when it runs. A later Destroy on a marked child or component therefore does nothing.
        std::function<void(GameObject&)> mark = [&](GameObject& g) {
            g.destroyPending_ = true;
            for (auto& c : g.components_) c->destroyPending_ = true;
            for (Transform* ch : g.transform_->children_) mark(ch->gameObject());
        };
        mark(*go);
        pendingDestroy_.push_back(go);
        return;
    }
    auto* c = dynamic_cast<Component*>(o);
    if (!c || c->destroyPending_) return;
    // The code here reads an object's transform_ without a check, so it has to last as long as the
    // object.
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("Destroying a Transform is not allowed; destroy its object instead", c);
        return;
    }
    c->destroyPending_ = true;
    pendingDestroy_.push_back(c);
}

void World::DestroyImmediate(Object* o) {
    // The flush below handles everything pending, not just this object.
    Destroy(o);
    // Never free behaviours under a running pass; then it waits for the end of the frame.
    if (inPass_ == 0) FlushDestroys();
}

void World::SetSceneRecursive(GameObject& go, int scene) {
    go.scene_ = scene;
    for (Transform* ch : go.transform_->children_) SetSceneRecursive(ch->gameObject(), scene);
}

void World::DontDestroyOnLoad(GameObject& go) {
    // Moves the tree from its root, so calling this on a child keeps its ancestors and siblings as
    // well.
    Transform* root = go.transform().root();
    SetSceneRecursive(root->gameObject(), kDontDestroyScene);
}

bool World::survivesLoads(const GameObject& go) const {
    return go.scene_ == kDontDestroyScene;
}

void World::OnParentChanged(GameObject& go) {
    // SetParent has already relinked the object, so this reads the new parent. An object detached
    // from a surviving tree falls back to the active scene and is unloaded with it.
    Transform* p = go.transform_->parent_;
    SetSceneRecursive(go, p ? p->gameObject().scene_ : activeSceneHandle_);
    Activate(go, p ? p->gameObject().activeInHierarchy_ : true);
}

GameObject* World::Find(const std::string& name) const {
    // Scans in creation order and returns the first match; inactive objects and those waiting to
    // be destroyed are not found.
    for (auto& o : objects_)
        if (!o->destroyPending_ && o->activeInHierarchy_ && o->name == name) return o.get();
    return nullptr;
}

// ---------------------------------------------------------------- lifecycle

void World::OnAttached(Component& c) {
    // Creation order, used by SortBehaviours to break ties.
    c.sequence_ = ++sequence_;
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    behaviours_.push_back(b);
    behavioursDirty_ = true;
    // On an inactive object nothing runs now; Awake waits for the first activation.
    if (c.gameObject().activeInHierarchy_) {
        if (building_ > 0)
            pendingAwake_.push_back(b);
        else
            RunAwakeEnable(*b);
    }
}

// May be called repeatedly: the flags let Awake run once and OnEnable once per enabled period.
// Each flag is set before its callback, so a callback that leads back here does not run twice.
void World::RunAwakeEnable(Behaviour& b) {
    if (b.destroyPending_) return;
    if (!b.awoken_) {
        b.awoken_ = true;
        Guard(b, "Awake", [&] { b.Awake(); });
    }
    // Tested after Awake, which may have disabled, deactivated or destroyed the behaviour.
    if (b.enabled_ && !b.enableCalled_ && !b.destroyPending_ && b.gameObject_->activeInHierarchy_) {
        b.enableCalled_ = true;
        Guard(b, "OnEnable", [&] { b.OnEnable(); });
        // Queued at each enable until Start has run; RunStarts drops the duplicates.
        if (!b.started_) pendingStarts_.push_back(&b);
    }
}

void World::Deliver(Behaviour& b, bool nowActive) {
    if (nowActive) {
        if (building_ > 0)
            pendingAwake_.push_back(&b);
        else
            RunAwakeEnable(b);
    } else {
        // Deactivation ends the routines for good, whereas merely disabling the behaviour in
        // OnEnabledChanged leaves them running.
        StopRoutines(b);
        // OnDisable is sent only to answer an earlier OnEnable.
        if (b.enableCalled_) {
            b.enableCalled_ = false;
            Guard(b, "OnDisable", [&] { b.OnDisable(); });
        }
    }
}

void World::Activate(GameObject& go, bool parentActive) {
    const bool now = go.activeSelf_ && parentActive;
    // Children depend on this result alone, so when it is unchanged the walk can end here.
    if (now == go.activeInHierarchy_) return;
    go.activeInHierarchy_ = now;
    // Snapshot: callbacks may add components or children.
    std::vector<Ref<Behaviour>> bs;
    for (auto& c : go.components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) bs.emplace_back(b);
    for (auto& r : bs)
        if (Behaviour* b = r.get()) Deliver(*b, now);
    std::vector<Ref<GameObject>> kids;
    for (Transform* ch : go.transform_->children_) kids.emplace_back(&ch->gameObject());
    // Reads the flag again instead of using now, because a callback may have switched the object
    // meanwhile.
    for (auto& k : kids)
        if (GameObject* g = k.get()) Activate(*g, go.activeInHierarchy_);
}

void World::OnActiveChanged(GameObject& go) {
    Transform* p = go.transform_->parent_;
    Activate(go, p ? p->gameObject().activeInHierarchy_ : true);
}

void World::OnEnabledChanged(Behaviour& b) {
    // Activation looks at enabled_ itself, so a change on an inactive object needs no work yet.
    if (!b.gameObject_->activeInHierarchy_) return;
    if (b.enabled_) {
        if (building_ > 0)
            pendingAwake_.push_back(&b);
        else
            RunAwakeEnable(b);
    } else if (b.enableCalled_) {
        b.enableCalled_ = false;
        Guard(b, "OnDisable", [&] { b.OnDisable(); });
    }
}

void World::SortByExecutionOrder(std::vector<Ref<Behaviour>>& list) {
    // Stable: within one class order, creation order holds. Freed entries sort first.
    std::stable_sort(list.begin(), list.end(), [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
        const Behaviour* x = a.get();
        const Behaviour* y = b.get();
        // Two freed entries compare as equal, which keeps the strict weak ordering that
        // stable_sort requires.
        if (!x || !y) return !x && y;
        return x->executionOrder() < y->executionOrder();
    });
}

void World::RunQueuedAwakes() {
    // The list is taken out first, so an Awake that instantiates more can fill and run a list of
    // its own.
    auto pending = std::move(pendingAwake_);
    pendingAwake_.clear();
    SortByExecutionOrder(pending);
    for (auto& r : pending)
        if (Behaviour* b = r.get()) RunAwakeEnable(*b);
}

void World::SortBehaviours() {
    if (!behavioursDirty_) return;
    // The sequence number makes the order total, so an unstable sort still gives the same result
    // each time.
    std::sort(behaviours_.begin(), behaviours_.end(), [](const Behaviour* a, const Behaviour* b) {
        if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
        return a->sequence_ < b->sequence_;
    });
    updaters_.clear();
    lateUpdaters_.clear();
    fixedUpdaters_.clear();
    // Filled in sorted order, so each pass list inherits it and holds just the behaviours with
    // that callback.
    for (Behaviour* b : behaviours_) {
        if (b->callbacks_ & GameObject::kUpdate) updaters_.push_back(b);
        if (b->callbacks_ & GameObject::kLateUpdate) lateUpdaters_.push_back(b);
        if (b->callbacks_ & GameObject::kFixedUpdate) fixedUpdaters_.push_back(b);
    }
    behavioursDirty_ = false;
}

// Calls one frame callback on the behaviours of a list. The raw pointers stay valid because a
// raised inPass_ makes DestroyImmediate leave the freeing to the end of the frame.
template <class F>
void World::RunPass(std::vector<Behaviour*>& list, const char* what, F&& call) {
    SortBehaviours();
    ++inPass_;
    // Indexing, not iterators: callbacks may add behaviours (they join next frame).
    const size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Behaviour* b = list[i];
        // A behaviour enabled after RunStarts has not started yet and is skipped until a later
        // frame.
        if (!b->started_ || !b->enabled_ || !b->gameObject_->activeInHierarchy_) continue;
        Guard(*b, what, [&] { call(*b); });
    }
    --inPass_;
}

void World::RunStarts() {
    // A Start may create objects that queue further starts; looping until the list is empty starts
    // them in the same frame.
    while (!pendingStarts_.empty()) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        SortByExecutionOrder(batch);
        for (auto& r : batch) {
            Behaviour* b = r.get();
            // A behaviour disabled before its Start is dropped here and queued again by its next
            // OnEnable.
            if (!b || b->started_ || b->destroyPending_ || !b->isActiveAndEnabled()) continue;
            b->started_ = true;
            Guard(*b, "Start", [&] { b->Start(); });
        }
    }
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Behaviour& runner, Routine r) {
    if (!runner.gameObject_->activeInHierarchy_ || runner.destroyPending_) {
        Log::Error(
            "Coroutine couldn't be started because the game object '" + runner.gameObject_->name + "' is inactive!",
            &runner);
        return {};
    }
    if (!r.valid()) return {};
    RoutineRecord rec;
    rec.runner = &runner;
    // RunRoutines tests the token before following the runner pointer, which dangles once the
    // runner is freed.
    rec.runnerToken = runner.token();
    rec.stack.push_back(std::make_shared<Routine>(std::move(r)));
    rec.state = std::make_shared<RoutineState>();
    RoutineHandle handle(rec.state);
    // Runs the body up to its first wait. A routine that ends during this run is not stored, and
    // its handle reports that it is not running.
    if (ResumeRecord(rec)) {
        // RunRoutines holds a reference into routines_ while it resumes; growing that vector now
        // could leave it dangling, so new records wait in a second list.
        if (inRoutinePass_)
            newRoutines_.push_back(std::move(rec));
        else
            routines_.push_back(std::move(rec));
    }
    return handle;
}

void World::StopRoutines(Behaviour& runner) {
    // Only marks the records, so a routine may stop its own runner's routines; RunRoutines erases
    // them. The token test skips old records whose freed runner had the same address.
    for (auto* list : {&routines_, &newRoutines_})
        for (auto& r : *list)
            if (r.runner == &runner && r.runnerToken->alive) r.state->stopped = true;
}

// Resumes the innermost routine until something waits; false when the record has ended.
bool World::ResumeRecord(RoutineRecord& r) {
    // The stack holds the nested calls. If A yields For(B), it becomes A, B and B runs at once;
    // when B ends it is popped and A goes on in the same frame.
    for (;;) {
        auto top = r.stack.back();
        try {
            top->Resume();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a routine of ") + r.runner->name + ": " + e.what(), r.runner);
            // An exception in a nested routine ends the whole record; the outer routines do not
            // get to catch it.
            r.state->finished = true;
            return false;
        } catch (...) {
            Log::Error("Unknown exception in a routine of " + r.runner->name, r.runner);
            r.state->finished = true;
            return false;
        }
        // The body may have stopped itself or destroyed its runner, and then nothing more of it
        // may run.
        if (r.state->stopped || !r.runnerToken->alive) return false;
        if (top->done()) {
            r.stack.pop_back();
            if (r.stack.empty()) {
                r.state->finished = true;
                return false;
            }
            continue;  // the parent goes on at once
        }
        Wait& w = top->wait();
        if (w.kind == Wait::Kind::Nested) {
            // An empty or finished nested routine is no wait at all, so the parent is resumed
            // immediately.
            if (!w.nested || w.nested->done()) continue;
            r.stack.push_back(std::move(w.nested));
            continue;
        }
        return ScheduleWait(r);
    }
}

bool World::ScheduleWait(RoutineRecord& r) {
    Wait& w = r.stack.back()->wait();
    r.kind = w.kind;
    // Lets RunRoutines see that this record already ran in the current frame.
    r.resumedFrame = time_.frameCount;
    switch (w.kind) {
        case Wait::Kind::Seconds:
            // Stored as a point in time: Seconds(0.5) yielded at 10.0 goes on in the first frame
            // whose scaled time reaches 10.5, which takes a full second at time scale 0.5.
            r.until = time_.time + w.seconds;
            break;
        case Wait::Kind::Realtime:
            r.until = time_.unscaledTime + w.seconds;
            break;
        case Wait::Kind::Until:
            r.predicate = std::move(w.until);
            break;
        default:
            break;
    }
    return true;
}

// Runs twice per frame: after Update for the ordinary waits, and after rendering with endOfFrame
// set for those that asked for it.
void World::RunRoutines(bool endOfFrame) {
    inRoutinePass_ = true;
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineRecord& r = routines_[i];
        if (r.state->finished) continue;
        // A runner found inactive stops its routines permanently; activating it again does not
        // revive them.
        if (r.state->stopped || !r.runnerToken->alive || !r.runner->gameObject_->activeInHierarchy_) {
            r.state->stopped = true;
            continue;
        }
        bool go = false;
        if (endOfFrame) {
            go = r.kind == Wait::Kind::EndOfFrame;
        } else {
            // A routine started in Update has this frame's number and is skipped, so even
            // Seconds(0) waits until the next frame.
            if (r.kind == Wait::Kind::EndOfFrame || r.resumedFrame == time_.frameCount) continue;
            switch (r.kind) {
                case Wait::Kind::NextFrame:
                    go = true;
                    break;
                case Wait::Kind::Seconds:
                    go = time_.time >= r.until;
                    break;
                case Wait::Kind::Realtime:
                    go = time_.unscaledTime >= r.until;
                    break;
                case Wait::Kind::Until: {
                    bool ok = false;
                    // An empty predicate counts as met.
                    World::Guard(*r.runner, "a routine's wait", [&] { ok = !r.predicate || r.predicate(); });
                    go = ok;
                    break;
                }
                default:
                    break;
            }
        }
        // A false result also covers a stopped routine or a lost runner; marking it finished gets
        // the record erased below.
        if (go && !ResumeRecord(r)) r.state->finished = true;
    }
    inRoutinePass_ = false;
    // Erased only after the loop, so indices and references stay valid during it.
    std::erase_if(routines_, [](const RoutineRecord& r) { return r.state->finished || r.state->stopped; });
    for (auto& n : newRoutines_) routines_.push_back(std::move(n));
    newRoutines_.clear();
}

// ---------------------------------------------------------------- destroys and scenes

void World::DestroyComponentNow(Component& c) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        // Routines stop first, then OnDisable and OnDestroy run while the component still exists,
        // and only then is it unlisted and freed.
        StopRoutines(*b);
        if (b->enableCalled_) {
            b->enableCalled_ = false;
            Guard(*b, "OnDisable", [&] { b->OnDisable(); });
        }
        // A behaviour that never had Awake gets no OnDestroy.
        if (b->awoken_) Guard(*b, "OnDestroy", [&] { b->OnDestroy(); });
        std::erase(behaviours_, b);
        // The pass lists may still hold the freed pointer; this flag makes the next RunPass
        // rebuild them before it reads them.
        behavioursDirty_ = true;
    }
    auto& list = c.gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void World::DestroyNow(GameObject& root) {
    std::vector<GameObject*> tree;
    std::function<void(GameObject&)> collect = [&](GameObject& g) {
        tree.push_back(&g);
        g.destroyPending_ = true;
        for (Transform* ch : g.transform_->children_) collect(ch->gameObject());
    };
    collect(root);
    // Callbacks first, while every object of the tree still exists.
    std::vector<Behaviour*> bs;
    for (GameObject* g : tree)
        for (auto& c : g->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                c->destroyPending_ = true;
                bs.push_back(b);
            }
    // The whole tree hears OnDisable before the first OnDestroy.
    for (Behaviour* b : bs) {
        StopRoutines(*b);
        if (b->enableCalled_) {
            b->enableCalled_ = false;
            Guard(*b, "OnDisable", [&] { b->OnDisable(); });
        }
    }
    for (Behaviour* b : bs)
        if (b->awoken_) Guard(*b, "OnDestroy", [&] { b->OnDestroy(); });
    // A callback above may have destroyed the tree already.
    if (!root.IsAlive()) return;
    if (Transform* p = root.transform_->parent_) std::erase(p->children_, root.transform_);
    root.transform_->parent_ = nullptr;
    // A set lets one sweep drop the behaviours of the whole tree.
    std::unordered_set<const Behaviour*> gone(bs.begin(), bs.end());
    std::erase_if(behaviours_, [&](Behaviour* b) { return gone.count(b) > 0; });
    behavioursDirty_ = true;
    std::unordered_set<const GameObject*> doomed(tree.begin(), tree.end());
    // Release children before parents are freed.
    for (GameObject* g : tree) g->transform_->children_.clear();
    // Ownership moves here first, so the destructors run only after objects_ has been compacted
    // and has no empty entries.
    std::vector<std::unique_ptr<GameObject>> dying;
    for (auto& o : objects_)
        if (doomed.count(o.get())) dying.push_back(std::move(o));
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
    dying.clear();
}

void World::FlushDestroys() {
    // An OnDestroy may destroy more objects; the loop repeats until no new ones are queued.
    while (!pendingDestroy_.empty()) {
        std::vector<Ref<Object>> batch;
        // Wrapped in Refs because the callbacks of one entry may free another, which then reads as
        // null and is skipped.
        for (Object* o : pendingDestroy_) batch.emplace_back(o);
        pendingDestroy_.clear();
        for (auto& r : batch) {
            Object* o = r.get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(*c);
        }
    }
}

int World::AddScene(const std::string& name, std::function<void()> build) {
    scenes_.push_back({name, std::move(build)});
    // The index is the scene's build index, as LoadScene(int) takes it.
    return static_cast<int>(scenes_.size()) - 1;
}

int World::SceneIndex(const std::string& name) const {
    // With duplicate names the scene added first wins.
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string World::activeSceneName() const {
    return activeScene_ >= 0 && activeScene_ < sceneCountInBuild() ? scenes_[activeScene_].name : std::string();
}

void World::LoadScene(const std::string& name) {
    const int i = SceneIndex(name);
    if (i < 0) throw std::invalid_argument("Scene '" + name + "' is not in the build");
    // Only recorded; Step loads it at the end of the frame, and a later call in the same frame
    // replaces it.
    pendingLoad_ = i;
}

void World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuild())
        throw std::out_of_range("Scene index " + std::to_string(buildIndex) + " is not in the build");
    pendingLoad_ = buildIndex;
}

void World::UnloadScene() {
    // Roots are enough, since DestroyNow takes their children along.
    std::vector<Ref<GameObject>> roots;
    for (auto& o : objects_)
        if (!o->transform_->parent_ && o->scene_ != kDontDestroyScene) roots.emplace_back(o.get());
    for (auto& r : roots)
        if (GameObject* g = r.get()) DestroyNow(*g);
    // Frees whatever the OnDestroy callbacks queued, before a new scene is built.
    FlushDestroys();
}

void World::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuild())
        throw std::out_of_range("Scene index " + std::to_string(buildIndex) + " is not in the build");
    // Cleared first, so a LoadScene called from the teardown, the build or an Awake below is kept
    // for the end of the next Step.
    pendingLoad_ = -1;
    // Runs while the old scene is still the active one, so its OnDestroy callbacks read the old
    // name.
    UnloadScene();
    activeScene_ = buildIndex;
    activeSceneHandle_ = nextSceneHandle_++;
    time_.sceneLoadTime = time_.time;
    // Holds back the awakes until the whole scene exists.
    ++building_;
    try {
        scenes_[buildIndex].build();
    } catch (const std::exception& e) {
        // A failed build keeps the objects made so far, and their awakes still run.
        Log::Error("Building scene '" + scenes_[buildIndex].name + "' failed: " + e.what());
    }
    --building_;
    RunQueuedAwakes();
}

// ---------------------------------------------------------------- resources and systems

void World::RegisterResource(const std::string& name, Template t) {
    // Registering a name again replaces its template.
    resources_[name] = std::move(t);
}

const Template* World::Resource(const std::string& name) const {
    auto it = resources_.find(name);
    return it == resources_.end() ? nullptr : &it->second;
}

int World::AddSystem(Phase phase, std::function<void()> fn) {
    // Within a phase, systems run in the order they were added.
    systems_.push_back({nextSystem_, phase, std::move(fn)});
    return nextSystem_++;
}

void World::RemoveSystem(int id) {
    // Marked, not erased, so a system may remove itself or another while systems run.
    for (auto& s : systems_)
        if (s.id == id) s.removed = true;
    if (runningSystems_ == 0) std::erase_if(systems_, [](const System& s) { return s.removed; });
}

void World::RunSystems(Phase p) {
    ++runningSystems_;
    // Indexing: a system may add others (they run from their phase on, this frame included).
    for (size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i].phase != p || systems_[i].removed) continue;
        auto fn = systems_[i].fn;  // the vector may grow while it runs
        fn();
    }
    // Only the outermost run erases, because an erase would shift the indices of an enclosing
    // loop.
    if (--runningSystems_ == 0) std::erase_if(systems_, [](const System& s) { return s.removed; });
}

// ---------------------------------------------------------------- the frame

void World::Step(float frameSeconds) {
    // Raised before anything runs, so routines resumed in the last frame count as due again.
    ++time_.frameCount;
    RunSystems(Phase::InputPoll);

    // With the limit at 1/3, a 2 second hitch moves scaled time by a third of a second at scale 1,
    // while unscaled time takes all 2 seconds.
    const float clamped = std::min(std::max(frameSeconds, 0.0f), time_.maximumDeltaTime);
    time_.unscaledDeltaTime = frameSeconds;
    time_.unscaledTime += frameSeconds;
    time_.deltaTime = clamped * time_.timeScale;
    time_.time += time_.deltaTime;

    fixedAccumulator_ += time_.deltaTime;
    // The remainder carries over: with a 0.02 step, a 0.05 frame runs two steps and leaves 0.01.
    // The small tolerance keeps rounding from delaying a step that is due.
    while (time_.fixedDeltaTime > 0 && fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.inFixedStep = true;
        // This comes before RunStarts, so a behaviour that starts in this frame gets its first
        // FixedUpdate in a later one.
        RunPass(fixedUpdaters_, "FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
        RunSystems(Phase::PhysicsStep);
        // Moved on after the step, so Time::time() read within it gives the step's beginning.
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = false;
    }

    RunStarts();
    RunPass(updaters_, "Update", [](Behaviour& b) { b.Update(); });
    RunRoutines(false);
    RunSystems(Phase::Animation);
    RunPass(lateUpdaters_, "LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
    RunSystems(Phase::Render);
    RunRoutines(true);
    RunSystems(Phase::EndOfFrame);
    // Destroys and the scene load come last, when no pass or system loop of this frame is running.
    FlushDestroys();
    if (pendingLoad_ >= 0) LoadSceneNow(pendingLoad_);
}

// ---------------------------------------------------------------- application

void World::NotifyPause(bool paused) {
    // A snapshot of Refs, since a callback may destroy behaviours. Disabled behaviours on active
    // objects are told too, because enabled_ is not tested.
    std::vector<Ref<Behaviour>> bs(behaviours_.begin(), behaviours_.end());
    for (auto& r : bs)
        if (Behaviour* b = r.get(); b && b->awoken_ && b->gameObject_->activeInHierarchy_)
            Guard(*b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); });
    // Listeners of the event hear it after the behaviours.
    onPause.Invoke(paused);
}

void World::NotifyFocus(bool focused) {
    std::vector<Ref<Behaviour>> bs(behaviours_.begin(), behaviours_.end());
    for (auto& r : bs)
        if (Behaviour* b = r.get(); b && b->awoken_ && b->gameObject_->activeInHierarchy_)
            Guard(*b, "OnApplicationFocus", [&] { b->OnApplicationFocus(focused); });
    onFocus.Invoke(focused);
}

void World::NotifyQuit() {
    // Only notifies; objects are not destroyed here.
    std::vector<Ref<Behaviour>> bs(behaviours_.begin(), behaviours_.end());
    for (auto& r : bs)
        if (Behaviour* b = r.get(); b && b->awoken_ && b->gameObject_->activeInHierarchy_)
            Guard(*b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
    onQuit.Invoke();
}

}  // namespace Platform
