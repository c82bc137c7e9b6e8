// Animation data assets: shared controllers and clips.
#pragma once

#include "engine/anim/clip.h"
#include "engine/anim/controller.h"
#include "engine/core/data_asset.h"

namespace sw {

template <class T>
class TypeBuilder;

// Data assets: assets/data/NAME.json with "type" "AnimatorController" or "AnimationClip".
// Controllers name their clips; a clip not inside the controller is the clip asset of that name.
//   { "type": "AnimatorController", "fields": { "controller": { "parameters": [...], ... } } }
//   { "type": "AnimationClip", "fields": { "clip": { "length": 0.3, "curves": [...] } } }
class AnimatorControllerAsset : public DataAsset {
public:
    static void describe(TypeBuilder<AnimatorControllerAsset>& t);
    AnimatorController controller;
};

class AnimationClipAsset : public DataAsset {
public:
    static void describe(TypeBuilder<AnimationClipAsset>& t);
    void onEnable() override; // a clip without a name takes the asset's
    AnimationClip clip;
    float length() const { return clip.duration(); }
};

} // namespace sw
