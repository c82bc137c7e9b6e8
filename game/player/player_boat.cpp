/*
 * Samples the horizontal axis each frame and applies it in the physics step, with
 * rotationNormalized as the link between the two.
 */
#include "game/player/player_boat.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/input/input.h"
#include "game/player/boat_motion.h"

namespace sw {

void PlayerBoat::onLoaded() {
    if (!rb) rb = gameObject().getComponent<Rigidbody>();
}

void PlayerBoat::onFrame() {
    const Input* input = world().services().get<Input>();
    const float h = input ? input->getAxis(Input::kHorizontal) : 0.0f;
    // Without an Input service this is 0 and the steering centres; a NaN or infinity keeps the
    // last input.
    if (std::isfinite(h)) rotationNormalized = h;
}

void PlayerBoat::onPhysicsStep() {
    Rigidbody* body = rb.get();
    if (!body) return;
    body->addForce(transform().forward() * speed);
    const Quat next =
        keyboardBoatRotation(body->rotation(), rotationNormalized, rotationTorque, maxLeaningAngle);
    // A bad rotation skips only the turn, as the push ahead has already been added.
    if (next.isFinite()) body->moveRotation(next);
}

void PlayerBoat::describe(TypeBuilder<PlayerBoat>& t) {
    t.field("boat", &PlayerBoat::boat)
        .field("speed", &PlayerBoat::speed)
        .field("rotationNormalized", &PlayerBoat::rotationNormalized)
        .field("rotationTorque", &PlayerBoat::rotationTorque)
        .field("maxLeaningAngle", &PlayerBoat::maxLeaningAngle)
        .field("rb", &PlayerBoat::rb);
}

} // namespace sw
