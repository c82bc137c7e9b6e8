#include "game/player/face_toward_player_partical.h"

#include "engine/core/world.h"

namespace sw {

void FaceTowardPlayerPartical::onFirstFrame() {
    cam = Camera::main(world());
}

void FaceTowardPlayerPartical::onFrame() {
    if (const Camera* camera = cam.get()) transform().lookAt(camera->transform().position());
}

} // namespace sw
