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
    if (!starPointSo) return;
    listen(starPointSo->onStarIncreased, &ChangeCameraBasedOnStar::onRise);
    listen(starPointSo->onStarDecries, &ChangeCameraBasedOnStar::onFall);
    CameraFollow* camera = rig();
    if (!camera) return;
    if (tween_.isAlive()) tween_.complete();
    camera->defaultRadius = camera->radius = baseRadius_ + float(starPointSo->star());
}

CameraFollow* ChangeCameraBasedOnStar::rig() {
    // The HUD is built with its scene, before the scene's objects can be found, so an empty
    // reference is filled when the rig is first needed.
    if (!cameraFollow) cameraFollow.reset(world().findObjectOfType<CameraFollow>(true));
    CameraFollow* camera = cameraFollow.get();
    if (camera && !haveBase_) {
        // The rig copies radius into defaultRadius when it is enabled; either may come first.
        baseRadius_ = camera->enabled() ? camera->defaultRadius : camera->radius;
        haveBase_ = true;
    }
    return camera;
}

void ChangeCameraBasedOnStar::onRise(int) {
    moveToLevel();
}

void ChangeCameraBasedOnStar::onFall(int) {
    moveToLevel();
}

void ChangeCameraBasedOnStar::moveToLevel() {
    CameraFollow* camera = rig();
    if (!camera || !starPointSo) return;
    if (tween_.isAlive()) tween_.complete();
    const float from = camera->defaultRadius;
    const float to = baseRadius_ + float(starPointSo->star());
    const Handle<CameraFollow> target(camera);
    tween_ = tweens(world()).play(tweenFloat(*camera, from, to, settings, [target](float r) {
        if (CameraFollow* c = target.get()) c->defaultRadius = r;
    }));
}

} // namespace sw
