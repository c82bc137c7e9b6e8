// A typed pool held in a data asset: the template is a component of type T (its whole object is
// copied) and copies are made under a holder object, `Parent`, which the pool creates in the active
// scene when none is set (under `root` when that is set). When the active scene changes, the free
// copies are destroyed and a holder that went with the old scene is forgotten, so the next copy
// is made in the new scene. The shared rules (reuse order, serials, refused give-backs, timed
// give-backs) are in pool_asset.h.
#pragma once

#include <optional>

#include "engine/core/game_object.h"
#include "engine/data/registry.h"
#include "game/world/pool_asset.h"

namespace sw {

// Everything that does not depend on T; ScriptablePools<T> adds the typed hand-outs.
class ScriptablePoolsBase : public PoolAsset {
public:
    ScriptablePoolsBase() : PoolAsset(maxCapacity, defaultCapacity) {}

    // Designer data, in the asset's field order.
    TemplateRef template_;        // "template": an object whose T is the pooled component
    Handle<GameObject> root;      // the holder stays under it when set (weak)
    Handle<GameObject> parent;    // the holder of new copies (weak; made on demand)
    bool collectionCheck = false; // kept for the data; give-backs are always checked
    int defaultCapacity = 2;
    int maxCapacity = 16; // most free copies kept; greater than 0

    // The holder, made (named like the asset) when there is none, and put under root when set.
    Transform& parentTransform();
    void setPoolParent(Transform* newParent) { parent.reset(newParent ? &newParent->gameObject() : nullptr); }
    void setRoot(Transform* newRoot) { root.reset(newRoot ? &newRoot->gameObject() : nullptr); }
    // CreateNewPool(): a fresh free stack (the old free copies are destroyed).
    void createNewPool() { createPool(); }
    // A copy's object at a place: rotation as Euler degrees or as a rotation; timeToLive > 0 also
    // starts a timed give-back.
    GameObject* getObject(Vec3 position, Vec3 eulerDegrees, float timeToLive = 0);
    GameObject* getObject(Vec3 position, Quat rotation) { return take(position, rotation); }
    // Dispose(): forgets the holder and destroys the free copies.
    void disposeAll();

    std::optional<FieldProblem> checkFields() const;
    void onEnable() override;

protected:
    GameObject* makeCopy() override;

private:
    void onActiveSceneChanged(std::string previous, std::string next);
};

template <class T>
class ScriptablePools : public ScriptablePoolsBase {
public:
    // Get(): the T of a copy, its object active (nullptr when the template has no T).
    T* get() { return typed(take()); }
    T* get(Vec3 position, Vec3 eulerDegrees) { return typed(getObject(position, eulerDegrees)); }
    T* get(Vec3 position, Quat rotation) { return typed(take(position, rotation)); }
    T* get(Vec3 position, Vec3 eulerDegrees, float timeToLive) {
        return typed(getObject(position, eulerDegrees, timeToLive));
    }
    // Return(obj): give obj's object back (refused unless it is out; see pool_asset.h).
    void returnCopy(T& copy) { giveBack(copy.gameObject()); }
    void autoRelease(T& copy, float seconds) { PoolAsset::autoRelease(copy.gameObject(), seconds); }

private:
    static T* typed(GameObject* object) { return object ? object->getComponent<T>() : nullptr; }
};

// Fields of the typed pools, for the describe() of each instance type.
template <class T>
void describeScriptablePools(TypeBuilder<T>& t) {
    t.field("template", &ScriptablePoolsBase::template_)
        .field("root", &ScriptablePoolsBase::root)
        .field("parent", &ScriptablePoolsBase::parent)
        .field("collectionCheck", &ScriptablePoolsBase::collectionCheck)
        .field("defaultCapacity", &ScriptablePoolsBase::defaultCapacity)
        .field("maxCapacity", &ScriptablePoolsBase::maxCapacity)
        .operation("CreateNewPool", &ScriptablePoolsBase::createNewPool)
        .operation("Dispose", &ScriptablePoolsBase::disposeAll)
        .validate(&ScriptablePoolsBase::checkFields);
    describePoolCounters(t);
}

} // namespace sw
