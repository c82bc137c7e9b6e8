#include "game/hud/change_camera_based_on_star.h"

#include "engine/anim/animation_system.h"
#include "engine/anim/object_tweens.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/data/star_point_so.h"
#include "game/player/camera_follow.h"

namespace sw {

void ChangeCameraBasedOnStar::describe(TypeBuilder<ChangeCameraBasedOnStar>& t) {
    t.field("starPointSo", &ChangeCameraBasedOnStar::starPointSo)
        .field("cameraFollow", &ChangeCameraBasedOnStar::cameraFollow)
        .field("settings", &ChangeCameraBasedOnStar::settings);
}

void ChangeCameraBasedOnStar::onLoaded() {
    if (!cameraFollow) cameraFollow.reset(world().findObjectOfType<CameraFollow>(true));
}

void ChangeCameraBasedOnStar::onEnable() {
    CameraFollow* rig = cameraFollow.get();
    if (!rig || !starPointSo) return;
    if (!haveBase_) {
        // The rig copies radius into defaultRadius when it is enabled; either may run first.
        baseRadius_ = rig->radius;
        haveBase_ = true;
    }
    if (tween_.isAlive()) tween_.complete();
    rig->defaultRadius = rig->radius = baseRadius_ + float(starPointSo->star());
    listen(starPointSo->onStarIncreased, &ChangeCameraBasedOnStar::onRise);
    listen(starPointSo->onStarDecries, &ChangeCameraBasedOnStar::onFall);
}

void ChangeCameraBasedOnStar::onRise(int) {
    moveToLevel();
}

void ChangeCameraBasedOnStar::onFall(int) {
    moveToLevel();
}

void ChangeCameraBasedOnStar::moveToLevel() {
    CameraFollow* rig = cameraFollow.get();
    if (!rig || !starPointSo) return;
    if (tween_.isAlive()) tween_.complete();
    const float from = rig->defaultRadius;
    const float to = baseRadius_ + float(starPointSo->star());
    const Handle<CameraFollow> target(rig);
    tween_ = tweens(world()).play(tweenFloat(*rig, from, to, settings, [target](float r) {
        if (CameraFollow* c = target.get()) c->defaultRadius = r;
    }));
}

} // namespace sw
