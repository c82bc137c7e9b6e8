/*
 * Finds the main camera on the first frame and aims the object at the one held in cam on each
 * update; with none there, the rotation is left alone.
 */
#include "game/player/face_toward_player_partical.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"

namespace sw {

void FaceTowardPlayerPartical::onFirstFrame() {
    cam = Camera::main(world());
}

void FaceTowardPlayerPartical::onFrame() {
    if (const Camera* camera = cam.get()) transform().lookAt(camera->transform().position());
}

void FaceTowardPlayerPartical::describe(TypeBuilder<FaceTowardPlayerPartical>& t) {
    t.field("cam", &FaceTowardPlayerPartical::cam);
}

} // namespace sw
