/*
 * Describes two pool assets to the data layer and makes the copies they hand out. One shared
 * template binds the same fields, operations and check to both asset types, and the parented type
 * adds its transform field on top. makeCopy instantiates the named template, or logs an error and
 * yields null when none is set. The parented get takes a copy at a world placement first and
 * attaches it afterwards.
 */
#include "game/world/script_able_pool.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"

namespace sw {

namespace {

// T is the concrete asset type; the members bound here are inherited, so one body serves both.
template <class T>
void describeScriptAblePool(TypeBuilder<T>& t) {
    t.field("template", &ScriptAblePool::template_)
        .field("defaultCapacity", &ScriptAblePool::defaultCapacity)
        .field("maxSize", &ScriptAblePool::maxSize)
        .operation("SetMaxCapacityAsNextInPowerOfTwoFromDefaultCapacity",
                   &ScriptAblePool::setMaxCapacityAsNextInPowerOfTwoFromDefaultCapacity)
        .operation("CreatePool", &PoolAsset::createPool)
        .operation("Dispose", &PoolAsset::dispose)
        .validate(&ScriptAblePool::checkFields);
    describePoolCounters(t);
}

} // namespace

void ScriptAblePool::describe(TypeBuilder<ScriptAblePool>& t) {
    describeScriptAblePool(t);
}

void ScriptAblePoolParent::describe(TypeBuilder<ScriptAblePoolParent>& t) {
    describeScriptAblePool(t);
    t.field("transform", &ScriptAblePoolParent::parent);
}

std::optional<FieldProblem> ScriptAblePool::checkFields() const {
    if (maxSize <= 0) return FieldProblem{"maxSize", "must be greater than 0 (the most free copies kept)"};
    return std::nullopt;
}

void ScriptAblePool::setMaxCapacityAsNextInPowerOfTwoFromDefaultCapacity() {
    maxSize = 2 * defaultCapacity;
    world().log().info(name() + " maxSize: " + std::to_string(maxSize));
}

GameObject* ScriptAblePool::makeCopy() {
    if (template_.empty()) {
        world().log().error(name() + ": no template to copy (set \"template\" in its data file)");
        return nullptr;
    }
    return world().instantiate(template_.name);
}

GameObject* ScriptAblePoolParent::get(const Transform& at) {
    GameObject* copy = take(at.position(), at.rotation());
    // A null copy is passed on as it is; without a live parent the copy is returned as take left
    // it.
    if (copy)
        if (Transform* p = parentTransform()) copy->transform().setParent(p, true);
    return copy;
}

} // namespace sw
