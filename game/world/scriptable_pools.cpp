#include "game/world/scriptable_pools.h"

#include "engine/core/world.h"

namespace sw {

Transform& ScriptablePoolsBase::parentTransform() {
    if (!parent) parent.reset(&world().createObject(name()));
    Transform& holder = parent->transform();
    if (root && holder.parent() != &root->transform()) holder.setParent(&root->transform(), false);
    return holder;
}

GameObject* ScriptablePoolsBase::getObject(Vec3 position, Vec3 eulerDegrees, float timeToLive) {
    GameObject* copy = take(position, Quat::euler(eulerDegrees));
    if (copy && timeToLive > 0) autoRelease(*copy, timeToLive);
    return copy;
}

void ScriptablePoolsBase::disposeAll() {
    parent.reset();
    dispose();
}

std::optional<FieldProblem> ScriptablePoolsBase::checkFields() const {
    if (maxCapacity <= 0)
        return FieldProblem{"maxCapacity", "must be greater than 0 (the most free copies kept)"};
    return std::nullopt;
}

GameObject* ScriptablePoolsBase::makeCopy() {
    if (template_.empty()) {
        world().log().error(name() + ": no template to copy (set \"template\" in its data file)");
        return nullptr;
    }
    return world().instantiate(template_.name, &parentTransform());
}

void ScriptablePoolsBase::onEnable() {
    PoolAsset::onEnable();
    listen(world().activeSceneChanged, &ScriptablePoolsBase::onActiveSceneChanged);
}

// A holder of the new scene (set by its spawner while the scene was being activated) is kept; one
// that went with the old scene already reads empty.
void ScriptablePoolsBase::onActiveSceneChanged(std::string, std::string) {
    dispose();
}

} // namespace sw
