// The World: what it owns and the frame it runs.
//
// Index: Layers - Construction - Hook lists (per-hook compact lists, tombstoned on disable and
// compacted at the end of a frame) - Activation (the one place that runs onCreate / onEnable /
// onDisable, parents before children) - Objects (creation, dormant trees for loaders, copies,
// deferred destruction) - Finding - Scenes (loads over two frame ends, unloads, the active
// scene) - Assets - The frame.
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/guard.h"

namespace sw {

// ---------------------------------------------------------------------------------------------
// Layers

LayerTable::LayerTable() {
    // Indices 3, 6 and 7 stay blank. indexOf() hands out new names from 8 up, so it leaves the
    // blanks below that alone.
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

int LayerTable::find(std::string_view name) const {
    for (int i = 0; i < 32; ++i)
        if (names_[i] == name) return i;
    return -1;
}

// Looks a name up and registers it when it is new: the first unknown name gets layer 8, the next
// one 9, up to 31. Once those slots are full, further unknown names come back as 0, the Default
// layer, and are not stored.
int LayerTable::indexOf(std::string_view name) {
    if (int i = find(name); i >= 0) return i;
    for (int i = 8; i < 32; ++i)
        if (names_[i].empty()) {
            names_[i] = std::string(name);
            return i;
        }
    return 0;
}

// Returns a reference, so an index outside 0 to 31 needs a string that outlives the call; the
// static empty one serves for that.
const std::string& LayerTable::name(int index) const {
    static const std::string none;
    return index >= 0 && index < 32 ? names_[index] : none;
}

// One bit per layer: "Default" and "Water" give (1 << 0) | (1 << 4) = 17. Names go through
// indexOf(), so asking for a mask also registers names not seen before.
std::uint32_t LayerTable::mask(std::initializer_list<std::string_view> names) {
    std::uint32_t m = 0;
    for (auto n : names)
        m |= 1u << unsigned(indexOf(n));
    return m;
}

// ---------------------------------------------------------------------------------------------
// Construction

World::World(WorldConfig config)
    : random_(config.seed), scheduler_(*this, log_),
      maxPhysicsSteps_(std::max(1, config.maxPhysicsStepsPerFrame)), frameShortcuts_(config.frameShortcuts) {
    // The scheduler's owner index follows the same switch as the tick lists and the system walk.
    scheduler_.setOwnerIndex(frameShortcuts_);
    // Without a clock from the config the world runs on its own, which step() advances by the
    // clamped frame time; a supplied clock is only read.
    time_.clock_ = config.clock ? config.clock : &ownClock_;
    time_.clockStart_ = time_.clock_->now();
    log_.setClock(&time_);
    // The kept scene lives outside scenes_, so the loops that unload every scene pass it by.
    // Objects moved there by keepAcrossLoads() last until the world itself goes.
    kept_ = std::make_unique<Scene>("Kept");
    kept_->loaded_ = true;
    auto first = std::make_unique<Scene>("Untitled");
    first->loaded_ = true;
    active_ = first.get();
    scenes_.push_back(std::move(first));
}

World::~World() {
    // Tear down with hooks, so components can unsubscribe from assets and services.
    loads_.clear();
    quietSceneChanges_ = true; // listeners outside the world may be gone already
    // All scenes are marked before the first one is torn down, so hooks that run meanwhile get no
    // scene from scene().
    for (auto& s : scenes_)
        s->unloading_ = true;
    while (!scenes_.empty())
        unloadNow(*scenes_.back());
    // Walks a copy, because destroyTree() takes each root out of kept_->roots_. The alive() check
    // covers a root that a hook of an earlier one has already marked for destruction.
    for (GameObject* root : std::vector<GameObject*>(kept_->roots_))
        if (root->alive()) destroyTree(*root);
    // Assets go after all objects, so component hooks can still reach them. Errors are swallowed
    // here: one failing asset must not keep the others from their onDisable or from dropping their
    // subscriptions.
    for (auto& a : assets_) {
        std::string ignored;
        guarded([&] { a->onDisable(); }, ignored);
        a->subscriptions_.dropAll();
    }
}

void World::removeSystem(WorldSystem& system) {
    std::erase(systems_, &system);
    // Makes forEachSystem() copy the list again at its next walk; without it the walked copy would
    // still hold the removed system's pointer.
    systemsChanged_ = true;
}

// Scaled and unscaled time stand still within a frame, since step() moves them once at its start.
// WallClock asks the clock at the moment of the call.
double World::now(Clocked clock) const {
    switch (clock) {
    case Clocked::Scaled:
        return time_.time_;
    case Clocked::Unscaled:
        return time_.unscaledTime_;
    case Clocked::WallClock:
        return time_.clock_->now();
    }
    return 0;
}

// Ties an object to this world and gives it its id, on which handles and owned_ depend. An empty
// type name leaves the object's own in place.
void World::registerObject(Object& object, std::string typeName) {
    object.world_ = this;
    object.table_ = &table_;
    object.id_ = table_.add(&object);
    if (!typeName.empty()) object.typeName_ = std::move(typeName);
}

// ---------------------------------------------------------------------------------------------
// Hook lists

void World::HookList::add(Component* c, std::uint32_t& slot) {
    // The slot is written back into the component, so that remove() needs no search.
    slot = std::uint32_t(items.size());
    items.push_back(c);
}

// Leaves a null hole instead of erasing, since a walk may be under way and other components hold
// their slots as indices. A slot out of range or already empty is ignored, so holes counts each
// gap once.
void World::HookList::remove(std::uint32_t slot) {
    if (slot < items.size() && items[slot]) {
        items[slot] = nullptr;
        ++holes;
    }
}

// Closes the gaps once they make up a quarter of the list: with 100 entries, 24 holes stay (96 <
// 100) and 25 are cleaned up. Order is kept. Entries change index here, so this must not run
// during a walk of the list; step() calls it after the tick walks.
void World::HookList::compact(Hook hook) {
    if (holes == 0 || holes * 4 < items.size()) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        // The component's stored slot must follow its entry, or a later remove() would blank
        // someone else's.
        items[i]->hookSlot_[std::size_t(hook)] = std::uint32_t(out);
        items[out++] = items[i];
    }
    items.resize(out);
    holes = 0;
}

// Runs one hook under the guard, so that a failing component is logged by type, hook and object
// name and the caller carries on with the next one.
void World::callHook(Component& c, void (Component::*hook)(), const char* hookName) {
    std::string error;
    if (!guarded([&] { (c.*hook)(); }, error))
        log_.error(c.typeName() + "." + hookName + " on '" + c.gameObject().name() + "' failed: " + error);
}

void World::runLoadedHook(Component& c) {
    if (c.loaded_) return;
    // Set before the call, so a hook that leads back here does not run onLoaded a second time.
    c.loaded_ = true;
    callHook(c, &Component::onLoaded, "onLoaded");
}

void World::listHooks(Component& c) {
    for (std::size_t h = 0; h < std::size_t(Hook::Count); ++h)
        if (c.hookMask_ & (1u << h)) hooks_[h].add(&c, c.hookSlot_[h]);
}

// Puts a component into service. running_ is set and the lists are filled before onEnable, so a
// component that switches itself off inside that hook goes through a complete stopComponent().
void World::startComponent(Component& c) {
    if (c.running_) return;
    c.running_ = true;
    // The tick lists hold only components past their first frame, so their walks need not ask
    // (without the frame's shortcuts: every running component, asked at every call).
    if (c.firstFrameDone_ || !frameShortcuts_) listHooks(c);
    if (!c.firstFrameDone_) {
        // The slot lets stopComponent() withdraw the component if it is switched off before its
        // first frame; when it is started again it queues anew.
        c.firstFrameSlot_ = std::uint32_t(pendingFirstFrame_.size());
        pendingFirstFrame_.push_back(&c);
    }
    callHook(c, &Component::onEnable, "onEnable");
}

// Mirror of startComponent(): the condition for leaving the tick lists must match the one for
// joining them, or a stale slot could blank another component's entry.
void World::stopComponent(Component& c) {
    if (!c.running_) return;
    c.running_ = false;
    if (c.firstFrameDone_ || !frameShortcuts_)
        for (std::size_t h = 0; h < std::size_t(Hook::Count); ++h)
            if (c.hookMask_ & (1u << h)) hooks_[h].remove(c.hookSlot_[h]);
    // firstFrameSlot_ may be left over from a queue that has since been cleared and refilled, so
    // the entry is blanked only if it still points to this component.
    if (c.firstFrameSlot_ < pendingFirstFrame_.size() && pendingFirstFrame_[c.firstFrameSlot_] == &c)
        pendingFirstFrame_[c.firstFrameSlot_] = nullptr;
    callHook(c, &Component::onDisable, "onDisable");
    // After onDisable, so the hook still runs with its listeners in place, and whatever it adds is
    // dropped as well.
    c.dropListeners();
}

// On an inactive object only the flag is stored, and refreshActivation() acts on it later. On an
// active one a component not created yet gets onLoaded and onCreate first, even when it is being
// disabled.
void World::setComponentEnabled(Component& c, bool enabled) {
    c.enabled_ = enabled;
    GameObject& go = *c.gameObject_;
    if (!go.activeInHierarchy_ || c.destroying_) return;
    if (!c.created_) {
        c.created_ = true;
        runLoadedHook(c);
        callHook(c, &Component::onCreate, "onCreate");
        // onCreate may have deactivated the object, in which case the component must not be
        // started.
        if (!go.activeInHierarchy_) return;
    }
    // Reads enabled_ again rather than the argument, because onCreate may have changed it.
    if (c.enabled_)
        startComponent(c);
    else
        stopComponent(c);
}

// ---------------------------------------------------------------------------------------------
// Activation

void World::refreshActivation(GameObject& go, bool parentActive) {
    // Three things must hold: the parent is active, the object's own switch is on, and it is
    // built. The last keeps dormant trees silent until activateBuilt().
    const bool active = parentActive && go.activeSelf_ && go.built_;
    // No change here means no walk below, as the children depend on this object through
    // activeInHierarchy_ alone.
    if (active == go.activeInHierarchy_) return;
    // Written before any hook runs, so hooks see the new state and a nested call with the same
    // result returns at once.
    go.activeInHierarchy_ = active;
    if (active) {
        // Index loop: a hook may add components to this object.
        for (std::size_t i = 0; i < go.components_.size() && go.activeInHierarchy_; ++i) {
            Component& c = *go.components_[i];
            if (c.destroying_) continue;
            if (!c.created_) {
                c.created_ = true;
                runLoadedHook(c);
                callHook(c, &Component::onCreate, "onCreate");
                // The hook may have deactivated this object through a nested call, which has
                // already stopped what was running; starting more would leave components running
                // on an inactive object.
                if (!go.activeInHierarchy_) break;
            }
            if (c.enabled_) startComponent(c);
        }
    } else {
        for (std::size_t i = 0; i < go.components_.size(); ++i) {
            Component& c = *go.components_[i];
            // Deactivation stops what the scheduler runs for the component, while disabling just
            // the component does not. Its calls are cancelled later, in freeComponent().
            scheduler_.stopAllOwnedBy(c.id());
            stopComponent(c);
        }
    }
    // A copy, since hooks of the children may add, move or detach siblings while this loop runs.
    const auto children = go.transform_.children_;
    for (Transform* child : children) {
        // A hook above may have moved or deactivated things; follow the live state.
        if (child->parent_ != &go.transform_) continue;
        // Passes the live flag, not the local one: if a hook switched this object off again, the
        // children must follow that.
        refreshActivation(child->gameObject(), go.activeInHierarchy_);
    }
}

void World::setObjectActive(GameObject& go, bool active) {
    if (go.activeSelf_ == active) return;
    go.activeSelf_ = active;
    const Transform* parent = go.transform_.parent_;
    // A root has no parent to ask, so built_ stands in: a dormant root can be switched on and off
    // without waking up.
    const bool parentActive = parent ? parent->owner_->activeInHierarchy_ : go.built_;
    refreshActivation(go, parentActive);
}

// Runs with the new parent already in place. Scene membership is stored on roots: an object that
// gains a parent leaves its scene's root list, and one that loses its parent joins the list of the
// scene it was in, or the default one if that is unknown. Activation is then worked out again
// under the new parent.
void World::reparented(GameObject& go, Transform* oldParent) {
    if (!oldParent && go.scene_) detachRoot(go);
    if (!go.transform_.parent_) {
        Scene* s = sceneForNewRoot();
        if (oldParent) s = oldParent->gameObject().scene();
        if (!s) s = sceneForNewRoot();
        go.scene_ = s;
        if (s) s->roots_.push_back(&go);
    }
    const Transform* parent = go.transform_.parent_;
    refreshActivation(go, parent ? parent->owner_->activeInHierarchy_ : go.built_);
}

void World::detachRoot(GameObject& go) {
    if (!go.scene_) return;
    std::erase(go.scene_->roots_, &go);
    go.scene_ = nullptr;
}

// The active scene comes first, then the oldest one still there, then the kept scene. The last
// case arises while scenes are being torn down and hooks create objects.
Scene* World::sceneForNewRoot() const {
    return active_ ? active_ : (scenes_.empty() ? kept_.get() : scenes_.front().get());
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject& World::makeObject(std::string name, Transform* parent, bool dormant) {
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject& go = *owned;
    registerObject(go, "GameObject");
    owned_[go.id().index] = std::move(owned);
    go.built_ = !dormant;
    if (parent) {
        go.transform_.parent_ = parent;
        parent->children_.push_back(&go.transform_);
    } else if (!dormant) {
        go.scene_ = sceneForNewRoot();
        go.scene_->roots_.push_back(&go);
    }
    return go;
}

GameObject& World::createObject(std::string name, Transform* parent) {
    GameObject& go = makeObject(std::move(name), parent, false);
    // Components added after this call find the object's state already settled.
    refreshActivation(go, parent ? parent->owner_->activeInHierarchy_ : true);
    return go;
}

GameObject& World::createDormantObject(std::string name, Transform* parent) {
    return makeObject(std::move(name), parent, true);
}

// refreshActivation() treats an unbuilt object as inactive, so a child not yet marked would be
// left asleep when the walk from the root reached it.
void World::activateBuilt(GameObject& root) {
    // Mark the whole tree built first, then activate from the root down.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->built_ = true;
        for (Transform* c : g->transform_.children_)
            stack.push_back(c->owner_);
    }
    // A root given to a scene by adoptRoot() stays there; one without a scene joins the default
    // now.
    if (!root.transform_.parent_ && !root.scene_) {
        root.scene_ = sceneForNewRoot();
        root.scene_->roots_.push_back(&root);
    }
    const Transform* parent = root.transform_.parent_;
    refreshActivation(root, parent ? parent->owner_->activeInHierarchy_ : true);
}

// Removes a tree that never came to life, so no hooks run. Children go first, over a copy of the
// list, as each call detaches its object from the parent. The ids leave the table before the
// memory is freed, so handles stop resolving.
void World::discardBuilt(GameObject& root) {
    for (Transform* c : std::vector<Transform*>(root.transform_.children_))
        discardBuilt(*c->owner_);
    root.transform_.detachFromParent();
    detachRoot(root);
    for (auto& c : root.components_)
        table_.remove(c->id());
    table_.remove(root.id());
    owned_.erase(root.id().index);
}

void World::adoptRoot(Scene& scene, GameObject& root) {
    detachRoot(root);
    root.scene_ = &scene;
    scene.roots_.push_back(&root);
}

// Shared end of the instantiate() calls: logs a failed build, or activates a finished one. The
// result is read back through a handle, because the hooks run by the activation may have removed
// the object.
GameObject* World::finishInstance(GameObject* built, const std::string& error, std::string_view what) {
    if (!built) {
        log_.error("Could not create '" + std::string(what) + "': " + error);
        return nullptr;
    }
    Handle<GameObject> handle(built);
    activateBuilt(*built);
    return handle.get();
}

GameObject* World::instantiate(std::string_view templateName, Transform* parent) {
    if (!content_) {
        log_.error("Could not create '" + std::string(templateName) + "': no content source is set.");
        return nullptr;
    }
    std::string error;
    GameObject* built = content_->buildTemplate(*this, templateName, parent, error);
    return finishInstance(built, error, templateName);
}

GameObject* World::instantiate(std::string_view templateName, Vec3 position, Quat rotation,
                               Transform* parent) {
    // Hands over to the other overload just for its error message.
    if (!content_) return instantiate(templateName, parent);
    std::string error;
    GameObject* built = content_->buildTemplate(*this, templateName, parent, error);
    if (built) {
        // The pose is set while the tree is still dormant, so onCreate and onEnable already see
        // the object in its final place.
        built->transform_.setPosition(position);
        built->transform_.setRotation(rotation);
    }
    return finishInstance(built, error, templateName);
}

GameObject* World::instantiate(const GameObject& original, Transform* parent) {
    if (!content_) {
        log_.error("Could not copy '" + original.name() + "': no content source is set.");
        return nullptr;
    }
    std::string error;
    GameObject* built = content_->buildCopy(*this, original, parent, error);
    return finishInstance(built, error, original.name());
}

// Marks the whole subtree at once but queues its top object alone; the memory goes in
// finishDestruction(). If a child was queued earlier in the frame and its parent follows, both
// stand in the queue, the child is destroyed first and then the parent with the rest.
void World::destroy(GameObject& go) {
    if (go.destroying_) return;
    std::vector<GameObject*> stack{&go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroying_ = true;
        for (Transform* c : g->transform_.children_)
            stack.push_back(c->owner_);
    }
    pendingDestroyObjects_.emplace_back(&go);
}

void World::destroy(GameObject& go, float delaySeconds) {
    // Captures a handle, not a pointer: if the object is gone when the delay is over, the call
    // does nothing.
    Handle<GameObject> h(&go);
    scheduler_.call(
        [this, h] {
            if (GameObject* g = h.get()) destroy(*g);
        },
        delaySeconds, 0, {}, table_);
}

void World::destroy(Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    pendingDestroyComponents_.emplace_back(&c);
}

// Works on the root of the object's tree, since scenes list roots. Keeping a child therefore keeps
// everything around it too.
void World::keepAcrossLoads(GameObject& go) {
    GameObject& root = go.transform_.root().gameObject();
    if (root.scene_ == kept_.get()) return;
    detachRoot(root);
    root.scene_ = kept_.get();
    kept_->roots_.push_back(&root);
}

// Cuts the ties that could still reach a component: its listeners, its scheduled work and its id.
// The caller frees the memory afterwards.
void World::freeComponent(Component& c) {
    c.dropListeners();
    scheduler_.stopAllOwnedBy(c.id());
    scheduler_.cancelCallsOwnedBy(c.id());
    table_.remove(c.id());
}

// Immediate teardown in fixed phases: disable the tree, run onDestroy from parents to children,
// unlink, then free. During the hooks every object of the tree still exists, so they may look at
// parents and children.
void World::destroyTree(GameObject& go) {
    // Disable everything below, then give every created component its destroy hook.
    if (go.activeInHierarchy_) {
        go.destroying_ = true;
        refreshActivation(go, false);
    }
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{&go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        order.push_back(g);
        for (Transform* c : g->transform_.children_)
            stack.push_back(c->owner_);
    }
    for (GameObject* g : order)
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            if (c.created_) {
                // Cleared first, so onDestroy comes once at most. A component that never had
                // onCreate gets no onDestroy.
                c.created_ = false;
                callHook(c, &Component::onDestroy, "onDestroy");
            }
        }
    go.transform_.detachFromParent();
    detachRoot(go);
    // Children before parents. Links are cleared and ids removed for the whole tree before any
    // object is erased, so no object is freed while another still points to it.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* g = *it;
        for (auto& c : g->components_)
            freeComponent(*c);
        g->transform_.children_.clear();
        g->transform_.parent_ = nullptr;
        table_.remove(g->id());
    }
    for (GameObject* g : order)
        owned_.erase(g->id().index);
}

void World::finishDestruction() {
    // An index loop with the size read each time, because the hooks may queue further components.
    // An entry whose component went away in the meantime gives null and is skipped.
    for (std::size_t i = 0; i < pendingDestroyComponents_.size(); ++i) {
        Component* c = pendingDestroyComponents_[i].get();
        if (!c) continue;
        stopComponent(*c);
        if (c->created_) {
            c->created_ = false;
            callHook(*c, &Component::onDestroy, "onDestroy");
        }
        freeComponent(*c);
        auto& list = c->gameObject_->components_;
        // Erasing the owner frees the component, so c must not be used after this line.
        std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // Cleared before the objects are handled: a component that an onDestroy hook below asks to
    // destroy stays queued for the next frame end, unless its object goes first.
    pendingDestroyComponents_.clear();
    // onDestroy hooks may destroy more; the index loop picks those up too.
    for (std::size_t i = 0; i < pendingDestroyObjects_.size(); ++i)
        if (GameObject* g = pendingDestroyObjects_[i].get()) destroyTree(*g);
    pendingDestroyObjects_.clear();
}

// ---------------------------------------------------------------------------------------------
// Finding

static GameObject* findByName(GameObject& go, std::string_view name) {
    // An inactive object hides its whole subtree, so the search turns back here. Otherwise an
    // object is tested before its children and the first match wins.
    if (!go.activeInHierarchy()) return nullptr;
    if (go.name() == name) return &go;
    for (Transform* c : go.transform().children())
        if (GameObject* f = findByName(c->gameObject(), name)) return f;
    return nullptr;
}

// Returns a copy, with the kept objects after those of loaded scenes. The find functions search in
// this order, so a kept object loses to one of the same name in a scene.
std::vector<GameObject*> World::allRoots() const {
    std::vector<GameObject*> out;
    for (const auto& s : scenes_)
        if (s->loaded_) out.insert(out.end(), s->roots_.begin(), s->roots_.end());
    out.insert(out.end(), kept_->roots_.begin(), kept_->roots_.end());
    return out;
}

// A plain name matches at any depth. With a slash the first part must be a root: "Ship/Body/Flag"
// looks for "Body/Flag" below each active root named "Ship", and goes on to the next such root if
// one has no active match.
GameObject* World::find(std::string_view path) const {
    const auto slash = path.find('/');
    if (slash == std::string_view::npos) {
        for (GameObject* root : allRoots())
            if (GameObject* f = findByName(*root, path)) return f;
        return nullptr;
    }
    const std::string_view first = path.substr(0, slash);
    for (GameObject* root : allRoots()) {
        if (root->name() != first || !root->activeInHierarchy()) continue;
        if (Transform* t = root->transform().find(path.substr(slash + 1));
            t && t->gameObject().activeInHierarchy())
            return &t->gameObject();
    }
    return nullptr;
}

static void collectTagged(GameObject& go, std::string_view tag, std::vector<GameObject*>& out,
                          bool firstOnly) {
    if (!go.activeInHierarchy()) return;
    if (go.tag() == tag) {
        out.push_back(&go);
        if (firstOnly) return;
    }
    for (Transform* c : go.transform().children()) {
        // In firstOnly mode a hit in one child's subtree ends the search of its siblings.
        if (firstOnly && !out.empty()) return;
        collectTagged(c->gameObject(), tag, out, firstOnly);
    }
}

GameObject* World::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* root : allRoots()) {
        collectTagged(*root, tag, out, true);
        if (!out.empty()) return out.front();
    }
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* root : allRoots())
        collectTagged(*root, tag, out, false);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Scenes

bool World::sceneExists(std::string_view name) const {
    return content_ && content_->sceneExists(name);
}

std::string World::missingSceneMessage(std::string_view name) {
    const std::string n(name);
    return "Scene '" + n + "' cannot be loaded: there is no assets/scenes/" + n + ".json";
}

Scene* World::scene(std::string_view name) const {
    // Scenes on their way out are passed over, so a new scene of the same name is the one found.
    for (const auto& s : scenes_)
        if (s->name_ == name && !s->unloading_) return s.get();
    return nullptr;
}

std::vector<Scene*> World::scenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_)
        out.push_back(s.get());
    return out;
}

bool World::setActiveScene(Scene& s) {
    // True when the scene is already active, without an event; false when it is not loaded yet.
    if (!s.loaded_ || &s == active_) return &s == active_;
    const std::string previous = active_ ? active_->name() : "";
    active_ = &s;
    activeSceneChanged.raise(previous, s.name());
    return true;
}

// Queues the load and returns a record the caller can poll; building starts in
// progressSceneLoads(). A missing scene gives a record that is already done and failed, so waiting
// on it ends at once.
std::shared_ptr<const SceneLoad> World::loadScene(std::string_view name, LoadMode mode) {
    auto load = std::make_shared<SceneLoad>();
    load->name = std::string(name);
    load->mode = mode;
    if (!sceneExists(name)) {
        load->failed = true;
        load->done = true;
        load->error = missingSceneMessage(name);
        log_.error(load->error);
        return load;
    }
    loads_.push_back({load, nullptr, 0});
    return load;
}

bool World::loadSceneNow(std::string_view name, LoadMode mode) {
    auto load = std::make_shared<SceneLoad>();
    load->name = std::string(name);
    load->mode = mode;
    if (!sceneExists(name)) {
        log_.error(missingSceneMessage(name));
        return false;
    }
    auto s = std::make_unique<Scene>(load->name);
    std::string error;
    // Built before anything is unloaded, so a failed build leaves the current scenes as they were.
    if (!content_->buildScene(*this, *s, error)) {
        log_.error(error);
        return false;
    }
    completeSceneLoad(*load, std::move(s));
    return true;
}

void World::completeSceneLoad(SceneLoad& load, std::unique_ptr<Scene> s) {
    // The name is copied now, because in Single mode the active scene is gone by the time the
    // event is raised.
    const std::string previous = active_ ? active_->name() : "";
    if (load.mode == LoadMode::Single) {
        // One change event (old -> new), not one per unloaded scene.
        quietSceneChanges_ = true;
        // Marks them all up front, so hooks run by the first unload cannot find the others through
        // scene().
        for (auto& other : scenes_)
            other->unloading_ = true;
        while (!scenes_.empty())
            unloadNow(*scenes_.front());
        quietSceneChanges_ = false;
        active_ = nullptr;
    }
    Scene& added = *s;
    // Added after the unloading, or Single mode would throw out the new scene with the old ones.
    scenes_.push_back(std::move(s));
    for (GameObject* root : std::vector<GameObject*>(added.roots_))
        if (root->alive()) activateBuilt(*root);
    // Set once the roots are activated. allRoots(), setActiveScene() and the successor choice in
    // unloadNow() go by this flag.
    added.loaded_ = true;
    load.progress = 1;
    load.done = true;
    // Holds in Single mode, or when no scene was active; an additional scene otherwise leaves the
    // active one alone.
    if (!active_) {
        active_ = &added;
        activeSceneChanged.raise(previous, added.name());
    }
    sceneLoaded.raise(&added);
}

void World::unloadNow(Scene& s) {
    s.unloading_ = true;
    for (GameObject* root : std::vector<GameObject*>(s.roots_))
        if (root->alive()) destroyTree(*root);
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& p) { return p.get() == &s; });
    // Keeps the scene alive past its removal from the list, since its name is still needed for the
    // event below.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (active_ == &s) {
        active_ = nullptr;
        // The caller either raises one event of its own or is the destructor, so no successor is
        // picked.
        if (quietSceneChanges_) return;
        for (auto& other : scenes_)
            if (other->loaded_ && !other->unloading_) {
                active_ = other.get();
                break;
            }
        activeSceneChanged.raise(owned->name(), active_ ? active_->name() : "");
    }
}

// Only notes the name; the scene is looked up at the frame end, and a name that matches nothing
// then is ignored.
void World::unloadScene(std::string_view name) {
    pendingUnloads_.emplace_back(name);
}

void World::progressSceneLoads() {
    // Takes the queue out first, so unloads requested by hooks during this loop wait for the next
    // frame end.
    for (const auto& name : std::exchange(pendingUnloads_, {}))
        if (Scene* s = scene(name)) unloadNow(*s);
    // Each load takes two frame ends: build the objects, then bring them to life.
    std::vector<PendingLoad> loads = std::move(loads_);
    // From here loads_ collects what comes back for its second stage and what hooks request
    // meanwhile. A load requested during frame 10 is thus built at the end of 10 and completed at
    // the end of 11.
    loads_.clear();
    for (auto& p : loads) {
        if (p.stage == 0) {
            p.scene = std::make_unique<Scene>(p.load->name);
            std::string error;
            if (!content_->buildScene(*this, *p.scene, error)) {
                p.load->failed = true;
                p.load->done = true;
                p.load->error = error;
                log_.error(error);
                continue;
            }
            p.load->progress = 0.9f;
            p.stage = 1;
            loads_.push_back(std::move(p));
        } else {
            completeSceneLoad(*p.load, std::move(p.scene));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Assets

DataAsset* World::assetByName(std::string_view name) {
    std::string error;
    DataAsset* a = tryAsset(name, error);
    if (!a) log_.error(error);
    return a;
}

// Returns the cached asset or builds it on first use, and leaves the reporting of errors to the
// caller. Failures are not remembered, so the next request tries to build again.
DataAsset* World::tryAsset(std::string_view name, std::string& error) {
    if (auto it = assetsByName_.find(std::string(name)); it != assetsByName_.end()) return it->second;
    if (!content_) {
        error = "Asset '" + std::string(name) + "' cannot be loaded: no content source is set.";
        return nullptr;
    }
    std::unique_ptr<DataAsset> made = content_->buildAsset(*this, name, error);
    if (!made) return nullptr;
    return &addAsset(std::string(name), std::move(made));
}

DataAsset& World::addAsset(std::string name, std::unique_ptr<DataAsset> asset) {
    DataAsset& ref = *asset;
    // An asset that already has an object table was registered while being built; doing it again
    // would give it a second id.
    if (!ref.objectTable()) registerObject(ref, ref.typeName());
    ref.name_ = name;
    // Entered before onEnable, so a lookup by this name from inside the hook finds the asset
    // instead of building it again. Adding a second asset under a name redirects the lookup, while
    // the first stays owned by assets_.
    assetsByName_[name] = &ref;
    assets_.push_back(std::move(asset));
    std::string error;
    if (!guarded([&] { ref.onEnable(); }, error))
        log_.error("Asset '" + name + "' onEnable failed: " + error);
    return ref;
}

std::vector<DataAsset*> World::assets() const {
    std::vector<DataAsset*> out;
    for (const auto& a : assets_)
        out.push_back(a.get());
    return out;
}

// ---------------------------------------------------------------------------------------------
// The frame

void World::runFirstFrames() {
    // Reads the size each time: a component enabled by one of these hooks joins the queue and has
    // its first frame in the same pass.
    for (std::size_t i = 0; i < pendingFirstFrame_.size(); ++i) {
        Component* c = pendingFirstFrame_[i];
        if (!c || !c->running_ || c->firstFrameDone_) continue;
        // Set before listHooks() and the hook, because stopComponent() decides by this flag
        // whether there are tick list entries to remove.
        c->firstFrameDone_ = true;
        pendingFirstFrame_[i] = nullptr;
        if (frameShortcuts_) listHooks(*c); // before the hook: it may switch its component off again
        callHook(*c, &Component::onFirstFrame, "onFirstFrame");
    }
    pendingFirstFrame_.clear();
}

template <Hook H>
static void callTick(Component& c) {
    if constexpr (H == Hook::PhysicsStep)
        c.onPhysicsStep();
    else if constexpr (H == Hook::Frame)
        c.onFrame();
    else
        c.onLateFrame();
}

template <Hook H>
void World::runHookOf() {
    // Indexed by the hook's value, so the order must match the Hook enum.
    static constexpr const char* names[] = {"onPhysicsStep", "onFrame", "onLateFrame"};
    HookList& list = hooks_[std::size_t(H)];
    // Fixed at the start: components that join the list during the walk are first called in the
    // next one.
    const std::size_t n = list.items.size();
    const bool listedAfterFirstFrame = frameShortcuts_;
    std::size_t i = 0;
    // One guard around the whole walk (not one per call); after an error the walk goes on.
    while (i < n) {
        Component* current = nullptr;
        std::string error;
        const bool ran = guarded(
            [&] {
                // The walk's own copies stay in registers; where it is is written out only before
                // a call, which is all a failure needs. The list may grow meanwhile: it is read
                // again at each step.
                std::vector<Component*>& items = list.items;
                const std::size_t end = n;
                const bool listed = listedAfterFirstFrame;
                for (std::size_t k = i; k < end; ++k) {
                    Component* c = items[k];
                    // Null is a hole left by a component switched off, perhaps earlier in this
                    // same walk. The first frame is checked just when the lists also hold
                    // components that have not had it.
                    if (!c || !(listed || c->firstFrameDone_)) continue;
                    i = k;
                    current = c;
                    callTick<H>(*c);
                }
                i = end;
            },
            error);
        if (!ran) {
            log_.error(current->typeName() + "." + names[std::size_t(H)] + " on '" +
                       current->gameObject().name() + "' failed: " + error);
            // i is the entry that failed, so the next round starts after it. If entry 3 of 10
            // fails, 0 to 2 are not called again and 4 to 9 still get their turn.
            ++i;
        }
    }
}

void World::runHook(Hook hook) {
    switch (hook) {
    case Hook::PhysicsStep:
        runHookOf<Hook::PhysicsStep>();
        break;
    case Hook::Frame:
        runHookOf<Hook::Frame>();
        break;
    default:
        runHookOf<Hook::LateFrame>();
        break;
    }
}

template <class F>
void World::forEachSystem(F fn) {
    if (!frameShortcuts_) {
        // Walks a copy, so a system may add or remove systems while it runs; the change counts
        // from the next walk.
        for (WorldSystem* s : std::vector<WorldSystem*>(systems_))
            fn(*s);
        return;
    }
    // The walks do not nest (no system steps the World), so one copy serves them all, made again
    // only after the list changed.
    if (systemsChanged_) {
        systemsWalked_.assign(systems_.begin(), systems_.end());
        systemsChanged_ = false;
    }
    for (WorldSystem* s : systemsWalked_)
        fn(*s);
}

void World::step(float frameSeconds) {
    // A NaN, infinite or negative frame time counts as zero; let through, it would spoil the
    // running totals for good.
    if (!std::isfinite(frameSeconds) || frameSeconds < 0) frameSeconds = 0;
    // The cap applies to unscaled time too, so after a long stall both times fall behind the wall
    // clock.
    const float dt = std::min(frameSeconds, time_.maximumDeltaTime_);
    ++time_.frameCount_;
    if (time_.clock_ == &ownClock_) ownClock_.advance(dt);
    time_.unscaledDeltaTime_ = dt;
    time_.unscaledTime_ += double(dt);
    time_.deltaTime_ = dt * time_.timeScale_;
    time_.time_ += double(time_.deltaTime_);

    // Fixed steps of scaled time.
    runFirstFrames();
    time_.accumulator_ += time_.deltaTime_;
    const double fixed = time_.fixedDeltaTime_;
    int steps = 0;
    // With a fixed step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The small
    // tolerance lets a step run when rounding has left the sum a hair below the fixed time.
    while (time_.accumulator_ >= fixed - 1e-9 && steps < maxPhysicsSteps_) {
        time_.accumulator_ -= fixed;
        time_.fixedTime_ += fixed;
        time_.inPhysicsStep_ = true;
        runHook(Hook::PhysicsStep);
        forEachSystem([this](WorldSystem& s) { s.physicsStep(time_.fixedDeltaTime_); });
        time_.inPhysicsStep_ = false;
        scheduler_.resumeAfterPhysicsStep();
        ++steps;
    }
    // Drop a backlog rather than fall further behind every frame.
    if (steps == maxPhysicsSteps_ && time_.accumulator_ > fixed) time_.accumulator_ = 0;

    // A second pass, for components started during the physics steps: they must have their first
    // frame before onFrame reaches them.
    runFirstFrames();
    runHook(Hook::Frame);
    scheduler_.resumeFrameWaits();
    scheduler_.runDueCalls();

    runHook(Hook::LateFrame);
    forEachSystem([this](WorldSystem& s) { s.lateFrame(time_.deltaTime_, time_.unscaledDeltaTime_); });

    // Destruction waits until the hooks and systems above are through, so an object destroyed by
    // destroy() in this frame stays in memory while they run. Scene changes follow once those
    // objects are gone.
    finishDestruction();
    progressSceneLoads();
    for (std::size_t h = 0; h < std::size_t(Hook::Count); ++h)
        hooks_[h].compact(Hook(h));
    // Runs last, so systems see the world after destruction, scene changes and list clean-up.
    forEachSystem([](WorldSystem& s) { s.endOfFrame(); });
}

} // namespace sw
