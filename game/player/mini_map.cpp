/*
 * Copies the target's x and z onto this object each frame and keeps its own y; without a target
 * asset it stays put.
 */
#include "game/player/mini_map.h"

#include "engine/core/game_object.h"
#include "engine/data/registry.h"

namespace sw {

void MiniMap::onFrame() {
    TargetSo* asset = targetSo;
    if (!asset) return;
    const Vec3 target = asset->position();
    transform().setPosition({target.x, transform().position().y, target.z});
}

void MiniMap::describe(TypeBuilder<MiniMap>& t) {
    t.field("targetSo", &MiniMap::targetSo);
}

} // namespace sw
