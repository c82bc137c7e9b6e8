/*
 * Ties each asset's data to its field name and gives a clip loaded without a name the name of its
 * asset.
 */
#include "engine/anim/anim_assets.h"

#include "engine/data/registry.h"

namespace sw {

void AnimatorControllerAsset::describe(TypeBuilder<AnimatorControllerAsset>& t) {
    t.field("controller", &AnimatorControllerAsset::controller);
}

void AnimationClipAsset::describe(TypeBuilder<AnimationClipAsset>& t) {
    t.field("clip", &AnimationClipAsset::clip);
}

void AnimationClipAsset::onEnable() {
    if (clip.name.empty()) clip.name = name();
}

} // namespace sw
