// Pools of plain scene objects held in data assets: ScriptAblePool copies one template;
// ScriptAblePoolParent also places each handed-out copy at a transform and, when it has one, under
// a parent transform that a scene component sets at run time. The shared rules (reuse order,
// serials, refused give-backs, timed give-backs) are in pool_asset.h.
#pragma once

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/data/describe.h"
#include "game/world/pool_asset.h"

namespace sw {

class ScriptAblePool : public PoolAsset {
public:
    static void describe(TypeBuilder<ScriptAblePool>& t);
    ScriptAblePool() : PoolAsset(maxSize, defaultCapacity) {}

    // Designer data, in the asset's field order.
    TemplateRef template_;   // "template": what is copied
    int defaultCapacity = 8; // initial room of the free stack; no copies are made in advance
    int maxSize = 16;        // most free copies kept; more are destroyed. Greater than 0.

    // Get(): a copy, active, placed as the template is, with no parent.
    GameObject* get() { return take(); }
    GameObject* get(Vec3 position, Quat rotation) { return take(position, rotation); }
    // Release(obj): give back (refused unless obj is out; see pool_asset.h).
    void release(GameObject& object) { giveBack(object); }
    // maxSize = 2 x defaultCapacity, logged.
    void setMaxCapacityAsNextInPowerOfTwoFromDefaultCapacity();

    std::optional<FieldProblem> checkFields() const;

protected:
    GameObject* makeCopy() override;
};

class ScriptAblePoolParent : public ScriptAblePool {
public:
    static void describe(TypeBuilder<ScriptAblePoolParent>& t);

    // The parent of handed-out copies ("transform"), set at run time; a weak handle, so it reads
    // empty once its object is destroyed with its scene.
    Handle<GameObject> parent;

    void setParent(Transform* t) { parent.reset(t ? &t->gameObject() : nullptr); }
    Transform* parentTransform() const { return parent ? &parent->transform() : nullptr; }

    using ScriptAblePool::get;
    // Get(t): a copy at t's world position and rotation, then made a child of the parent (if set),
    // keeping its world placement.
    GameObject* get(const Transform& at);
};

} // namespace sw
