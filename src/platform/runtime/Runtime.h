#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/ObjectId.h"
#include "platform/runtime/OperationRegistry.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SceneWiring.h"
#include "platform/runtime/Service.h"
#include "platform/runtime/Template.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/TimedRoutine.h"

class SaveStore;

// The engine: the objects of the running scene, the clock, the routines, the registered scenes
// and the world services, advanced one frame at a time by Frame(). Everything runs on the
// calling thread. The store and the log belong to the caller and must outlive the runtime.
class Runtime {
public:
    Runtime(SaveStore& store, Log& log, uint32_t seed = 1);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Time time;
    Random random;
    SaveStore& store() const { return store_; }
    Log& log() const { return log_; }
    OperationRegistry& operations() { return operations_; }
    RoutineScheduler& routines() { return routines_; }
    // The scene references the current scene's builder set, checked after the build.
    SceneWiring& wiring() { return wiring_; }

    // ---- The frame ----------------------------------------------------------------------------
    // Runs one frame whose real duration was realStep seconds: time, input, Start, Update,
    // routines, simulation, LateUpdate, drawing, end-of-frame routines, destruction and any
    // scene load, in that order.
    void Frame(double realStep);
    // Frames until `seconds` of unscaled time have passed (whole frames of the fixed step).
    void RunFor(double seconds);

    // ---- Scenes -------------------------------------------------------------------------------
    using SceneBuilder = std::function<void(Runtime&)>;
    void RegisterScene(int buildIndex, std::string name, SceneBuilder build);
    // Replaces the scene at the end of this frame. False (and a log line) for an unknown scene.
    bool LoadScene(int buildIndex);
    bool LoadScene(std::string_view name);
    // Replaces the scene now; only between frames (start-up, tests).
    bool LoadSceneNow(int buildIndex);
    int sceneBuildIndex() const { return sceneIndex; }
    const std::string& sceneName() const { return sceneName_; }
    bool HasScene(int buildIndex) const;

    // ---- Objects ------------------------------------------------------------------------------
    // A new active object at the origin, under `parent` or at the scene root.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // A new object from the template (named name + "(Clone)") at a world pose; it wakes after
    // the whole recipe has run.
    SceneObject& Instantiate(const Template& recipe, Vector3 position, Quaternion rotation,
                             Transform* parent = nullptr);
    SceneObject& Instantiate(const Template& recipe, Transform* parent = nullptr);
    // Destroys the object and its children at the end of this frame, or at the end of the first
    // frame in which `delaySeconds` of scaled time have passed.
    void Destroy(SceneObject& object, float delaySeconds = 0);
    bool IsAlive(ObjectId id) const;
    SceneObject* Resolve(ObjectId id) const;

    const std::vector<SceneObject*>& roots() const { return roots_; }
    // The first active object with the name, in scene order.
    SceneObject* Find(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (SceneObject* root : roots_) {
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (SceneObject* root : roots_) {
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) found.push_back(t);
        }
        return found;
    }
    // Calls visit on every object, depth-first in scene order, inactive ones included.
    void ForEachObject(const std::function<void(SceneObject&)>& visit) const;

    // While a batch is open, objects becoming active do not wake; they all wake, in creation
    // order, when the outermost batch closes. Scene builds and Instantiate use one so a recipe
    // can finish setting fields before Awake runs.
    class ActivationBatch {
    public:
        explicit ActivationBatch(Runtime& runtime);
        ~ActivationBatch();
        ActivationBatch(const ActivationBatch&) = delete;
        ActivationBatch& operator=(const ActivationBatch&) = delete;

    private:
        Runtime& runtime;
    };

    // ---- Services -----------------------------------------------------------------------------
    template <class T, class... Args>
    T& AddService(Args&&... args) {
        services.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        services.back()->typeNumber = TypeNumberOf<Service, T>();
        return static_cast<T&>(*services.back());
    }
    template <class T>
    T* GetService() const {
        for (const auto& s : services) {
            if (auto* t = RememberedCast<T>(s.get(), s->typeNumber)) return t;
        }
        return nullptr;
    }

    // ---- Application --------------------------------------------------------------------------
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    struct Slot {
        std::unique_ptr<SceneObject> object;
        uint32_t generation = 1;
    };
    struct RegisteredScene {
        int buildIndex;
        std::string name;
        SceneBuilder build;
    };
    struct TimedDestroy {
        ObjectId id;
        double atTime;
    };

    // Activation bookkeeping called by objects and components.
    void ComponentActivated(Component& c);
    void ComponentDeactivated(Component& c);
    void WakeOrQueue(Component& c);
    void Wake(Component& c);
    void ObjectActivationChanged(SceneObject& object);
    void ParentChanged(SceneObject& object, Transform* oldParent, bool wasActive);

    void RunStarts();
    void RunUpdates(bool late);
    void DestroyDue();
    void DestroyNow(SceneObject& object);
    void UnloadScene();
    void ApplySceneLoad(const RegisteredScene& scene);
    const RegisteredScene* FindScene(int buildIndex) const;

    SaveStore& store_;
    Log& log_;
    OperationRegistry operations_;
    RoutineScheduler routines_;
    SceneWiring wiring_;
    std::vector<std::unique_ptr<Service>> services;

    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<SceneObject*> roots_;
    std::vector<Component*> updateOrder;
    std::vector<Component*> pendingStart;
    std::vector<Component*> pendingWake;
    int batchDepth = 0;
    std::vector<ObjectId> destroyQueue;
    std::vector<TimedDestroy> timedDestroys;

    std::vector<RegisteredScene> scenes;
    // By build index: registering a scene may move the registered ones.
    std::optional<int> pendingScene;
    int sceneIndex = -1;
    std::string sceneName_;
    bool quitRequested_ = false;
};
