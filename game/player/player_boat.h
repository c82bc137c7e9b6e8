// A boat sailed with the horizontal input axis (keyboard or pad): a constant push ahead on its
// rigid body, yaw turned by the input each physics step and a lean into the turn. Nothing in the
// game uses it; the touch-steered PlayerBoatController is the player's boat.
#pragma once

#include "engine/core/component.h"
#include "engine/physics/physics.h"

namespace sw {

class PlayerBoat : public Component {
public:
    static void describe(TypeBuilder<PlayerBoat>& t);
    Handle<GameObject> boat;
    float speed = 10;
    // Current steering input, -1..1.
    float rotationNormalized = 0;
    // Degrees of yaw per unit of input per physics step.
    float rotationTorque = 30;
    // Degrees of roll at full input.
    float maxLeaningAngle = 30;
    // The object's own body when left empty.
    Handle<Rigidbody> rb;

    void onLoaded() override;

    void onFrame() override;
    void onPhysicsStep() override;
};

} // namespace sw
