// The World owns everything of one running game: scenes and their objects, data assets, time, the
// scheduler, the random source, the log and the services. There is exactly one per process (tests
// make their own); nothing in the engine is global.
//
// One frame (step):
//   1. (the platform has fed input)
//   2. while the accumulator holds a fixed step of scaled time: onPhysicsStep hooks, each system's
//      physics step (bodies, then trigger and collision callbacks), then waits for the next step
//   3. onFrame hooks (onFirstFrame just before a component's first one), then due routines and
//      timers: next-frame waits, scaled waits, real-time waits, wall-clock waits, delayed calls
//   4. onLateFrame hooks, then each system's late step (animation, tweens)
//   5. deferred destruction, scene-load progress (rendering follows, outside the World)
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/content.h"
#include "engine/core/data_asset.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scheduler.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/core/type_key.h"

namespace sw {

enum class LaterCopy : std::uint8_t; // engine/core/single_instance.h
struct InstanceRule;

// An engine module that the frame loop ticks (physics, animation, tweens, ...).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void physicsStep(float /*fixedDeltaTime*/) {}
    virtual void lateFrame(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
    virtual void endOfFrame() {}
};

// The screen the World is shown on, in pixels. The platform sets it before each frame.
struct Screen {
    int width = 1080;
    int height = 1920;
    float dpi = 420;
    // Screen pixels kept clear of notches, rounded corners and system bars, per edge.
    struct Insets {
        float left = 0, right = 0, top = 0, bottom = 0;
        constexpr bool operator==(const Insets&) const = default;
    } safeInsets;
    // The 3D scene is drawn at this fraction of the screen's pixels (0..1] and stretched to fill
    // it; the UI always gets every pixel.
    float renderScale = 1;
};

// Layer names <-> indices 0..31. Unknown names get the next free index.
class LayerTable {
public:
    LayerTable();
    int indexOf(std::string_view name);
    int find(std::string_view name) const; // -1 when unknown
    const std::string& name(int index) const;
    std::uint32_t mask(std::initializer_list<std::string_view> names);

private:
    std::string names_[32];
};

struct WorldConfig {
    std::uint64_t seed = 1;
    const Clock* clock = nullptr; // nullptr: a manual clock moved by step()
    int maxPhysicsStepsPerFrame = 8;
    // The frame's shortcuts: the warm-started contact solver, colliders placed again only when
    // they moved, the UI laid out only where something changed, particles simulated only near the
    // view, far pickups asleep. Off only to measure what they save (the DayMode frame benchmark).
    bool frameShortcuts = true;
};

class World : private SchedulerClocks {
public:
    explicit World(WorldConfig config = {});
    ~World() override;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    // WorldConfig::frameShortcuts, as the World was made.
    bool frameShortcuts() const { return frameShortcuts_; }
    Log& log() { return log_; }
    Services& services() { return services_; }
    const Services& services() const { return services_; }
    Scheduler& scheduler() { return scheduler_; }
    Screen& screen() { return screen_; }
    LayerTable& layers() { return layers_; }
    const ObjectTable& objects() const { return table_; }

    void setContentSource(ContentSource* source) { content_ = source; }
    ContentSource* contentSource() const { return content_; }
    void addSystem(WorldSystem& system) {
        systems_.push_back(&system);
        systemsChanged_ = true;
    }
    void removeSystem(WorldSystem& system);

    // ---- frames
    // Runs one frame of `frameSeconds` (cut to the time's maximum delta).
    void step(float frameSeconds);

    // ---- objects
    // A new, empty, active object (a root of the active scene unless parented).
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    // For loaders: an object that stays dormant (no hooks) until activateBuilt() on its root.
    GameObject& createDormantObject(std::string name, Transform* parent);
    // Runs the creation and enable hooks of a dormant tree, parents before children.
    void activateBuilt(GameObject& root);
    // Discards a dormant tree without running any hook (a load that failed half way).
    void discardBuilt(GameObject& root);
    // Makes a dormant root object a root of the scene being built.
    void adoptRoot(Scene& scene, GameObject& root);
    // For loaders, once a built tree's fields are read and linked: c's onLoaded, unless it ran.
    void runLoadedHook(Component& c);

    // A copy of a template (assets/templates/NAME.json), or of a live object, with its whole tree;
    // its hooks have run when this returns. nullptr (and an error line) on failure.
    GameObject* instantiate(std::string_view templateName, Transform* parent = nullptr);
    GameObject* instantiate(std::string_view templateName, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);
    GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);

    // Destruction happens at the end of the frame; until then the object still works.
    void destroy(GameObject& object);
    void destroy(Component& component);
    void destroy(GameObject& object, float delaySeconds);
    // Keeps a root object (and its tree) across scene loads.
    void keepAcrossLoads(GameObject& object);

    // Active objects only, by name or "Parent/Child" path.
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        if (!mayHaveAttached<T>()) return nullptr;
        for (GameObject* root : allRoots())
            if (T* t = root->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        if (!mayHaveAttached<T>()) return out;
        for (GameObject* root : allRoots())
            for (T* t : root->getComponentsInChildren<T>(includeInactive))
                out.push_back(t);
        return out;
    }
    // Roots of every open scene, then the kept objects.
    std::vector<GameObject*> allRoots() const;

    // ---- scenes
    bool sceneExists(std::string_view name) const;
    // The one message for a scene name that has no file (loads log it; the app prints it).
    static std::string missingSceneMessage(std::string_view name);
    // Starts a load that completes over the following frames; the returned record shows progress.
    std::shared_ptr<const SceneLoad> loadScene(std::string_view name, LoadMode mode = LoadMode::Single);
    // Loads at once (start-up, tests). False and an error line on failure.
    bool loadSceneNow(std::string_view name, LoadMode mode = LoadMode::Single);
    // Unloads at the end of the frame.
    void unloadScene(std::string_view name);
    Scene* activeScene() const { return active_; }
    bool setActiveScene(Scene& scene);
    Scene* scene(std::string_view name) const;
    std::vector<Scene*> scenes() const;
    const std::vector<GameObject*>& keptObjects() const { return kept_->roots_; }
    // (previous name, next name; "" for none); raised when the active scene changes.
    Event<std::string, std::string> activeSceneChanged;
    Event<Scene*> sceneLoaded;

    // ---- data assets
    // The process-wide asset NAME (assets/data/NAME.json), created on first use; nullptr and an
    // error line when it cannot be read or is not a T.
    template <class T>
    T* asset(std::string_view name) {
        return dynamic_cast<T*>(assetByName(name));
    }
    DataAsset* assetByName(std::string_view name);
    // As assetByName, but a failure is returned in `error` instead of logged.
    DataAsset* tryAsset(std::string_view name, std::string& error);
    // Adds an asset made in code (tests, built-in channels).
    DataAsset& addAsset(std::string name, std::unique_ptr<DataAsset> asset);
    std::vector<DataAsset*> assets() const;

    // ---- used by components and loaders
    void registerObject(Object& object, std::string typeName = {});
    void setComponentEnabled(Component& component, bool enabled);
    void setObjectActive(GameObject& object, bool active);
    void reparented(GameObject& object, Transform* oldParent);
    std::size_t hookListSize(Hook hook) const { return hooks_[std::size_t(hook)].items.size(); }
    // Components of each concrete type attached to an object and not yet destroyed.
    void countAttached(const std::type_info& type, int change) { attachedByType_[&type] += change; }

    // ---- single instances: use instanceOf<T>() and claimInstance() of engine/core/single_instance.h
    Object* instanceSlot(TypeKey type) const;
    bool claimInstanceSlot(TypeKey type, Object& claimant, const InstanceRule& rule);

private:
    // False only when no component of the final type T exists: the searches by type skip their
    // walk over every object (a type with subclasses always walks).
    template <class T>
    bool mayHaveAttached() const {
        if constexpr (std::is_final_v<T>) {
            const auto it = attachedByType_.find(&typeid(T));
            return it != attachedByType_.end() && it->second > 0;
        } else {
            return true;
        }
    }
    struct HookList {
        std::vector<Component*> items;
        std::size_t holes = 0;
        void add(Component* c, std::uint32_t& slot);
        void remove(std::uint32_t slot);
        void compact(Hook hook);
    };
    double now(Clocked clock) const override;
    void listHooks(Component& c);

    GameObject& makeObject(std::string name, Transform* parent, bool dormant);
    void refreshActivation(GameObject& object, bool parentActive);
    void startComponent(Component& c);
    void stopComponent(Component& c);
    void runFirstFrames();
    void runHook(Hook hook);
    // Calls fn(system) for each system there was when it started (one may add or drop another).
    template <class F>
    void forEachSystem(F fn);
    template <Hook H>
    void runHookOf();
    void callHook(Component& c, void (Component::*hook)(), const char* hookName);
    void finishDestruction();
    void destroyTree(GameObject& object);
    void freeComponent(Component& c);
    void progressSceneLoads();
    void completeSceneLoad(SceneLoad& load, std::unique_ptr<Scene> scene);
    void unloadNow(Scene& scene);
    void detachRoot(GameObject& object);
    Scene* sceneForNewRoot() const;
    GameObject* finishInstance(GameObject* built, const std::string& error, std::string_view what);

    ManualClock ownClock_;
    Log log_;
    Time time_;
    Random random_;
    ObjectTable table_;
    Scheduler scheduler_;
    Services services_;
    Screen screen_;
    LayerTable layers_;
    ContentSource* content_ = nullptr;
    std::vector<WorldSystem*> systems_;
    std::vector<WorldSystem*> systemsWalked_; // forEachSystem's copy, kept to reuse its memory
    bool systemsChanged_ = true;              // systems_ differs from systemsWalked_
    int maxPhysicsSteps_;
    bool frameShortcuts_ = true;

    // Before owned_: the components it holds count themselves out as they go.
    std::unordered_map<const std::type_info*, int> attachedByType_;
    std::unordered_map<std::uint32_t, std::unique_ptr<GameObject>> owned_; // by slot index
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> kept_;
    Scene* active_ = nullptr;
    std::vector<std::unique_ptr<DataAsset>> assets_;
    std::unordered_map<std::string, DataAsset*> assetsByName_;
    struct InstanceSlot {
        Handle<Object> owner;
        Component* component = nullptr; // the owner when it is a component
    };
    std::unordered_map<TypeKey, InstanceSlot, TypeKeyHash> instances_;

    HookList hooks_[std::size_t(Hook::Count)];
    std::vector<Component*> pendingFirstFrame_;
    std::vector<Handle<GameObject>> pendingDestroyObjects_;
    std::vector<Handle<Component>> pendingDestroyComponents_;
    struct PendingLoad {
        std::shared_ptr<SceneLoad> load;
        std::unique_ptr<Scene> scene;
        int stage = 0;
    };
    std::vector<PendingLoad> loads_;
    std::vector<std::string> pendingUnloads_;
    bool quietSceneChanges_ = false; // a single load reports one change, not two
};

} // namespace sw
