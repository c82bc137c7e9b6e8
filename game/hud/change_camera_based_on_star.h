// Pulls the play camera back one unit per star level. The rig rewrites its distance from its
// resting distance (defaultRadius) every frame, so this moves the resting distance: to the rig's
// base distance plus the level when enabled, and by a tween to base + level on every level change
// (the running tween is completed first, so no change is lost).
#pragma once

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/data/describe.h"

namespace sw {

class CameraFollow;
class StarPointSo;

class ChangeCameraBasedOnStar : public Component {
public:
    static void describe(TypeBuilder<ChangeCameraBasedOnStar>& t);
    StarPointSo* starPointSo = nullptr;
    Handle<CameraFollow> cameraFollow; // the first rig in the scene when left empty
    TweenTiming settings;              // timing only: the values come from the star level

    void onLoaded() override;
    void onEnable() override;

    // The rig's distance at star level 0 (its designer distance, read on the first enable).
    float baseRadius() const { return baseRadius_; }

private:
    void onRise(int levels);
    void onFall(int levels);
    void moveToLevel();
    // The rig, looked for when empty; its base distance is taken the first time it is found.
    CameraFollow* rig();

    Tween tween_;
    float baseRadius_ = 0;
    bool haveBase_ = false;
};

} // namespace sw
