/*
 * Runs the frame loop and owns the scene objects, from creation through waking, starting and
 * updating to destruction. Objects sit in slots named by index and generation, while the wake,
 * start and update lists hold raw component pointers. Destroy therefore only queues an id, and
 * DestroyDue runs the callbacks, cleans those lists and then frees the memory. Scene loads asked
 * for through LoadScene wait until the end of the frame, and an ActivationBatch holds back waking
 * until a whole scene or clone is built.
 */
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/runtime/Math.h"
#include "state/SaveStore.h"

bool IsAlive(const Runtime& runtime, ObjectId id) {
    return runtime.IsAlive(id);
}

Runtime::Runtime(SaveStore& store, Log& log, uint32_t seed)
    : random(seed), store_(store), log_(log), routines_(time) {}

Runtime::~Runtime() {
    UnloadScene();
    services.clear();
}

// ---- The frame --------------------------------------------------------------------------------

void Runtime::Frame(double realStep) {
    time.Advance(realStep);                                         // 1
    for (auto& s : services) s->OnInput(*this);                     // 2
    // Ahead of the updates, so that a component has started before its first Update.
    RunStarts();                                                    // 3
    RunUpdates(false);                                              // 4
    routines_.ResumeDue();                                          // 5
    for (auto& s : services) s->OnSimulate(*this, time.deltaTime);  // 6
    RunUpdates(true);                                               // 7
    for (auto& s : services) s->OnRender(*this);                    // 8
    routines_.ResumeEndOfFrame();                                   // 9
    // After everything else, so what was destroyed this frame stays valid through its updates,
    // routines and rendering.
    DestroyDue();                                                   // 10
    // The request is taken out before the load, so one made while the new scene wakes survives for
    // the next frame.
    if (std::optional<int> index = std::exchange(pendingScene, std::nullopt)) {
        if (const RegisteredScene* scene = FindScene(*index)) ApplySceneLoad(*scene);
    }
}

void Runtime::RunFor(double seconds) {
    // The small subtraction keeps rounding from adding a frame: 50.0000001 steps give 50, not 51.
    int frames = ClampToInt(std::ceil(seconds / time.fixedDeltaTime - 1e-6));
    for (int i = 0; i < frames; ++i) Frame(time.fixedDeltaTime);
}

void Runtime::RunStarts() {
    // Objects activated by a Start start in the same frame, so go round until none are left.
    while (!pendingStart.empty()) {
        std::vector<Component*> batch = std::exchange(pendingStart, {});
        for (Component* c : batch) {
            // A component can be queued twice, or disabled while it waits. One skipped before its
            // Start is queued again by Wake when it is next enabled.
            if (c->started || !c->enabledInScene) continue;
            c->started = true;
            if (c->hasStart) c->Start();
        }
    }
}

void Runtime::RunUpdates(bool late) {
    // Indexing, not iterators: an Update may activate components, which join the end.
    for (size_t i = 0; i < updateOrder.size(); ++i) {
        Component* c = updateOrder[i];
        // A component that first joins during this loop has not started, so its updates begin next
        // frame, after RunStarts.
        if (!c->started || !c->enabledInScene) continue;
        if (late) {
            c->LateUpdate();
        } else {
            c->Update();
        }
    }
}

// ---- Scenes -----------------------------------------------------------------------------------

void Runtime::RegisterScene(int buildIndex, std::string name, SceneBuilder build) {
    scenes.push_back({buildIndex, std::move(name), std::move(build)});
}

const Runtime::RegisteredScene* Runtime::FindScene(int buildIndex) const {
    for (const auto& s : scenes) {
        if (s.buildIndex == buildIndex) return &s;
    }
    return nullptr;
}

bool Runtime::HasScene(int buildIndex) const {
    return FindScene(buildIndex) != nullptr;
}

bool Runtime::LoadScene(int buildIndex) {
    const RegisteredScene* scene = FindScene(buildIndex);
    if (!scene) {
        log_.Line("no scene has build index " + std::to_string(buildIndex));
        return false;
    }
    pendingScene = scene->buildIndex;
    return true;
}

bool Runtime::LoadScene(std::string_view name) {
    for (const auto& s : scenes) {
        if (s.name == name) {
            pendingScene = s.buildIndex;
            return true;
        }
    }
    log_.Line("no scene is named \"" + std::string(name) + "\"");
    return false;
}

bool Runtime::LoadSceneNow(int buildIndex) {
    const RegisteredScene* scene = FindScene(buildIndex);
    if (!scene) {
        log_.Line("no scene has build index " + std::to_string(buildIndex));
        return false;
    }
    // Otherwise an earlier LoadScene would replace this scene at the end of the frame.
    pendingScene.reset();
    ApplySceneLoad(*scene);
    return true;
}

void Runtime::UnloadScene() {
    timedDestroys.clear();
    for (SceneObject* root : std::vector<SceneObject*>(roots_)) Destroy(*root);
    // The objects' callbacks run here, so the lists are cleared only afterwards, and the services
    // hear of the unload last.
    DestroyDue();
    routines_.Clear();
    pendingStart.clear();
    pendingWake.clear();
    wiring_.Clear();
    for (auto& s : services) s->OnSceneUnloaded(*this);
}

void Runtime::ApplySceneLoad(const RegisteredScene& scene) {
    UnloadScene();
    // A quiet moment: move the save log into the main file here rather than during play.
    store_.Flush();
    time.OnSceneLoaded();
    sceneIndex = scene.buildIndex;
    sceneName_ = scene.name;
    log_.Line("scene " + std::to_string(scene.buildIndex) + " \"" + scene.name + "\" loaded");
    {
        // Nothing built here wakes until this scope closes, so an Awake can find the whole scene
        // and runs after the services' OnSceneBuilt.
        ActivationBatch batch(*this);
        scene.build(*this);
        for (auto& s : services) s->OnSceneBuilt(*this);
    }
    wiring_.Check(log_);
}

// ---- Objects ----------------------------------------------------------------------------------

SceneObject& Runtime::CreateObject(std::string name, Transform* parent) {
    uint32_t index;
    if (!freeSlots.empty()) {
        // The last slot freed is reused first. Its generation was raised when it was freed, so old
        // ids do not match the new object.
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = uint32_t(slots.size());
        slots.emplace_back();
    }
    Slot& slot = slots[index];
    slot.object =
        std::make_unique<SceneObject>(*this, ObjectId{index, slot.generation}, std::move(name));
    // The object is on the heap, so this reference survives a growth of slots, unlike the one to
    // the slot.
    SceneObject& object = *slot.object;
    if (parent) {
        object.transform_.AttachTo(parent);
        object.activeInHierarchy_ = parent->gameObject().activeInHierarchy();
    } else {
        roots_.push_back(&object);
    }
    return object;
}

SceneObject& Runtime::Instantiate(const Template& recipe, Vector3 position, Quaternion rotation,
                                  Transform* parent) {
    // Holds back waking until the recipe has finished; inside a scene build it waits for the outer
    // batch.
    ActivationBatch batch(*this);
    SceneObject& object = CreateObject(recipe.name + "(Clone)", parent);
    object.transform().SetPosition(position);
    object.transform().SetRotation(rotation);
    if (recipe.build) {
        recipe.build(object);
    } else {
        log_.Line("template \"" + recipe.name + "\" has no recipe; made an empty object");
    }
    return object;
}

SceneObject& Runtime::Instantiate(const Template& recipe, Transform* parent) {
    Vector3 position = parent ? parent->position() : Vector3::zero();
    Quaternion rotation = parent ? parent->rotation() : Quaternion::identity();
    return Instantiate(recipe, position, rotation, parent);
}

void Runtime::Destroy(SceneObject& object, float delaySeconds) {
    if (delaySeconds > 0) {
        // Kept by id, so an object that dies earlier just fails to resolve when the time comes.
        timedDestroys.push_back({object.id(), time.time + delaySeconds});
        return;
    }
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyQueue.push_back(object.id());
}

bool Runtime::IsAlive(ObjectId id) const {
    return Resolve(id) != nullptr;
}

SceneObject* Runtime::Resolve(ObjectId id) const {
    if (id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object.get() : nullptr;
}

SceneObject* Runtime::Find(std::string_view name) const {
    SceneObject* found = nullptr;
    for (SceneObject* root : roots_) {
        root->VisitSubtree(false, [&](const SceneObject& o) {
            if (o.name == name) found = const_cast<SceneObject*>(&o);
            return !found;
        });
        if (found) break;
    }
    return found;
}

SceneObject* Runtime::FindWithTag(std::string_view tag) const {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<SceneObject*> Runtime::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (SceneObject* root : roots_) {
        root->VisitSubtree(false, [&](const SceneObject& o) {
            if (o.tag == tag) found.push_back(const_cast<SceneObject*>(&o));
            return true;
        });
    }
    return found;
}

void Runtime::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
    // Walks roots_ directly, so visit must not add or remove root objects; gather first and act
    // afterwards, as InvokeOnScene does.
    for (SceneObject* root : roots_) {
        root->VisitSubtree(true, [&](const SceneObject& o) {
            visit(const_cast<SceneObject&>(o));
            return true;
        });
    }
}

void Runtime::DestroyDue() {
    // Expired timers join destroyQueue first and so die in this same pass.
    std::erase_if(timedDestroys, [&](const TimedDestroy& d) {
        if (d.atTime > time.time) return false;
        if (SceneObject* o = Resolve(d.id)) Destroy(*o);
        return true;
    });
    // In the order they die, which is the order their slots are freed and so reused; the set
    // answers "already dying?" without a scan, as a whole level goes at once when a scene ends.
    std::vector<SceneObject*> dying;
    std::unordered_set<const SceneObject*> dyingSet;
    // OnDestroy may destroy more objects; they go in the same round.
    while (!destroyQueue.empty()) {
        std::vector<ObjectId> batch = std::exchange(destroyQueue, {});
        for (ObjectId id : batch) {
            SceneObject* object = Resolve(id);
            if (!object || dyingSet.contains(object)) continue;
            // A child destroyed with its parent in the same round is already on the list.
            bool parentDying = false;
            // Parent links inside a dying subtree are still whole here, since DestroyNow cuts only
            // the top one. A child queued before its parent is detached by then, so the parent's
            // walk does not list it again.
            for (Transform* t = object->transform().parent(); t && !parentDying; t = t->parent())
                parentDying = dyingSet.contains(&t->gameObject());
            if (parentDying) continue;
            object->VisitSubtree(true, [&](const SceneObject& o) {
                dying.push_back(const_cast<SceneObject*>(&o));
                dyingSet.insert(&o);
                return true;
            });
            // Runs the callbacks only; the memory stays until the loop is done, so the pointers
            // gathered above hold.
            DestroyNow(*object);
        }
    }
    if (dying.empty()) return;

    // Raw pointers must leave the lists before the components are freed. One set for all the dead
    // needs a single pass over each list.
    std::unordered_set<const Component*> gone;
    for (SceneObject* o : dying) {
        for (const auto& c : o->components_) gone.insert(c.get());
    }
    auto isGone = [&](Component* c) { return gone.contains(c); };
    std::erase_if(updateOrder, isGone);
    std::erase_if(pendingStart, isGone);
    std::erase_if(pendingWake, isGone);
    for (SceneObject* o : dying) {
        Slot& slot = slots[o->id().index];
        // Raised before the object is deleted, so its id already fails to resolve while
        // destructors run.
        slot.generation += 1;
        freeSlots.push_back(o->id().index);
        slot.object.reset();
    }
}

void Runtime::DestroyNow(SceneObject& object) {
    // Hide the subtree first so every component sees OnDisable before any sees OnDestroy.
    if (object.activeInHierarchy_) {
        object.activeSelf_ = false;
        ObjectActivationChanged(object);
    }
    object.VisitSubtree(true, [&](const SceneObject& o) {
        for (const auto& c : o.components_) {
            routines_.StopAll(c.get());
            // OnDestroy pairs with Awake, so a component that never woke, such as one on an object
            // never active, gets neither.
            if (c->awoken) c->OnDestroy();
        }
        return true;
    });
    if (object.transform().parent()) {
        object.transform_.DetachFromParent();
    } else {
        std::erase(roots_, &object);
    }
}

// ---- Activation -------------------------------------------------------------------------------

Runtime::ActivationBatch::ActivationBatch(Runtime& runtime) : runtime(runtime) {
    runtime.batchDepth += 1;
}

Runtime::ActivationBatch::~ActivationBatch() {
    // Lowered before the wakes, so what an Awake activates outside a batch of its own wakes at
    // once instead of being queued.
    runtime.batchDepth -= 1;
    if (runtime.batchDepth > 0) return;
    // Indexing: waking components may create and queue more.
    for (size_t i = 0; i < runtime.pendingWake.size(); ++i) runtime.Wake(*runtime.pendingWake[i]);
    runtime.pendingWake.clear();
}

void Runtime::ComponentActivated(Component& c) {
    WakeOrQueue(c);
}

void Runtime::WakeOrQueue(Component& c) {
    if (batchDepth > 0) {
        pendingWake.push_back(&c);
    } else {
        Wake(c);
    }
}

void Runtime::Wake(Component& c) {
    if (!c.object->activeInHierarchy_) return;
    if (!c.awoken) {
        // Set before the call, so re-entry cannot run Awake twice.
        c.awoken = true;
        c.Awake();
        if (!c.object->activeInHierarchy_) return;
    }
    // The second test makes a repeated wake harmless and keeps OnEnable and OnDisable in pairs.
    if (!c.enabled_ || c.enabledInScene) return;
    c.enabledInScene = true;
    bool updates = c.hasUpdate || c.hasLateUpdate;
    // Disabling does not take a component off the list, so it keeps its place and must not be
    // added twice.
    if (updates && !c.inUpdateOrder) {
        c.inUpdateOrder = true;
        updateOrder.push_back(&c);
    }
    c.OnEnable();
    if (c.started) return;
    // Started or not makes no difference to a component with neither Start nor updates.
    if (c.hasStart || updates) {
        pendingStart.push_back(&c);
    } else {
        c.started = true;
    }
}

void Runtime::ComponentDeactivated(Component& c) {
    if (c.enabledInScene) {
        c.enabledInScene = false;
        c.OnDisable();
    }
    // Runs even for a component that was not enabled, whose routines would otherwise go on.
    routines_.StopAll(&c);
}

void Runtime::ObjectActivationChanged(SceneObject& object) {
    Transform* parent = object.transform().parent();
    bool parentActive = !parent || parent->gameObject().activeInHierarchy_;
    // Walk the subtree; a child that is itself inactive keeps its whole subtree as it was.
    std::function<void(SceneObject&, bool)> apply = [&](SceneObject& o, bool parentIsActive) {
        bool now = o.activeSelf_ && parentIsActive;
        // Below an unchanged object there is nothing to update, as a child's state depends only on
        // its own flag and its parent's state.
        if (now == o.activeInHierarchy_) return;
        // Set before the callbacks, because Wake reads it.
        o.activeInHierarchy_ = now;
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (now) {
                ComponentActivated(c);
            } else {
                ComponentDeactivated(c);
            }
        }
        // A copy, as callbacks may move children while the loop runs.
        std::vector<Transform*> children = o.transform().children();
        // Passes the current state rather than `now`, since a callback may have switched o again.
        for (Transform* child : children) apply(child->gameObject(), o.activeInHierarchy_);
    };
    apply(object, parentActive);
}

void Runtime::ParentChanged(SceneObject& object, Transform* oldParent, bool wasActive) {
    // Keeps the parentless objects in roots_. An active object moved under an inactive parent then
    // has its components disabled by the walk below.
    if (!oldParent) std::erase(roots_, &object);
    if (!object.transform().parent()) roots_.push_back(&object);
    // Force the walk to compare against the state the object had under its old parent.
    object.activeInHierarchy_ = wasActive;
    ObjectActivationChanged(object);
}
