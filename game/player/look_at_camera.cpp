/*
 * Picks one of four ways to set the object's rotation from the main camera, without moving it;
 * with no main camera the rotation stays as it was.
 */
#include "game/player/look_at_camera.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/render/render.h"

namespace sw {

namespace game_scripts {

void LookAtCamera::onLateFrame() {
    const Camera* camera = Camera::main(world());
    if (!camera) return;
    Transform& t = transform();
    const Transform& c = camera->transform();
    switch (mode) {
    case Mode::LookAt:
        t.lookAt(c.position());
        return;
    case Mode::LootAtInverted:
        // The point lies as far beyond the object as the camera is in front, so the object's back
        // faces the camera.
        t.lookAt(t.position() + (t.position() - c.position()));
        return;
    case Mode::CameraForward:
        // Only the camera's direction counts, so objects in this mode stay parallel wherever they
        // stand.
        t.setRotation(Quat::lookRotation(c.forward()));
        return;
    case Mode::CameraForwardInverted:
        t.setRotation(Quat::lookRotation(-c.forward()));
        return;
    }
    // Only reachable through a cast of a bad number: the data reader refuses unknown names.
    world().log().error("LookAtCamera: mode " + std::to_string(int(mode)) + " is out of range (0 to 3).");
}

void LookAtCamera::describe(TypeBuilder<LookAtCamera>& t) {
    t.field("mode", &LookAtCamera::mode);
}

} // namespace game_scripts

} // namespace sw
