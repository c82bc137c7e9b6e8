// PhysicsWorld: storage of bodies and colliders, the step, pair bookkeeping and queries.
//
// One step: forces and gravity change velocities, bodies move, contacts are found where the bodies
// now are (moves longer than a shape's thickness are swept from the previous pose), the contact
// solver corrects velocities and pushes overlapping bodies apart, and the pairs that started or
// ended are recorded as events.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "engine/physics/broadphase.h"
#include "engine/physics/contact_solver.h"
#include "engine/physics/narrowphase.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast.h"

namespace sw {

using namespace physics;

namespace {

// An index of all ones means both "no body" for a collider and the end of a body's chain of
// colliders, so it must not occur as a real index.
constexpr std::uint32_t kNoBody = ~0u;
// Bounds the cost of one pair: a move of 100 past a shape 1 thick is sampled in 32 parts, not 100.
constexpr int kMaxSweepSamples = 32;

// Gives 0 for a frozen axis and 1 for a free one. The Y and Z flags must be the next two bits
// above `xBit`: with xBit = 2, constraints = 4 freeze y and give (1, 0, 1).
Vec3 maskFor(std::uint32_t constraints, std::uint32_t xBit) {
    return {(constraints & xBit) ? 0.0f : 1.0f, (constraints & (xBit << 1)) ? 0.0f : 1.0f,
            (constraints & (xBit << 2)) ? 0.0f : 1.0f};
}

// Adds half of dt * w * q to q, a first-order step with w in world axes, hence the product from
// the left. The sum is longer than a unit quaternion, so it is normalised. From identity with w =
// (0, 0, 1) and dt = 0.1 it gives (0, 0, 0.05, 1) before that, a turn of almost 0.1 radians.
Quat integrateRotation(Quat q, Vec3 w, float dt) {
    const Quat spin{w.x * 0.5f * dt, w.y * 0.5f * dt, w.z * 0.5f * dt, 0};
    const Quat d = spin * q;
    return Quat{q.x + d.x, q.y + d.y, q.z + d.z, q.w + d.w}.normalized();
}

Quat nlerp(Quat a, Quat b, float t) {
    return Quat::lerpUnclamped(a, b, t);
}

} // namespace

// Adds the speed of turning, the cross product of the angular velocity and the arm from the body's
// position. Turning at (0, 0, 2), a point 1 along x gains (0, 2, 0).
Vec3 Body::pointVelocity(Vec3 worldPoint) const {
    return velocity_ + Vec3::cross(angularVelocity_, worldPoint - position_);
}

namespace {

// unitInertia is the diagonal inertia for mass 1 in the body's own axes. It is scaled by the mass,
// inverted and turned into world axes. A zero component or a zero mass would divide by zero.
Mat3 inverseInertiaWorld(Quat rotation, Vec3 unitInertia, float mass, std::uint32_t constraints) {
    const Vec3 inv{1.0f / (unitInertia.x * mass), 1.0f / (unitInertia.y * mass),
                   1.0f / (unitInertia.z * mass)};
    const Mat3 r = Mat3::fromQuat(rotation);
    Mat3 m = r * Mat3::diagonal(inv) * r.transposed();
    // Masking from both sides clears the rows and the columns of frozen world axes. A torque about
    // a frozen axis then turns nothing, and no other torque turns the body about it.
    const Mat3 s = Mat3::diagonal(maskFor(constraints, FreezeRotationX));
    return s * m * s;
}

} // namespace

// Force and Acceleration add up until the next step, where advance applies and clears them;
// Impulse and VelocityChange alter the velocity at once. An Impulse of 10 on a mass of 2 adds a
// speed of 5. Kinematic bodies ignore all four.
void Body::addForce(Vec3 force, ForceMode mode) {
    if (kinematic_) return;
    switch (mode) {
    case ForceMode::Force:
        force_ += force;
        break;
    case ForceMode::Acceleration:
        // Multiplied by the mass because advance divides the sum by it again, which leaves the
        // acceleration as given.
        force_ += force * mass_;
        break;
    case ForceMode::Impulse:
        velocity_ += force / mass_;
        break;
    case ForceMode::VelocityChange:
        velocity_ += force;
        break;
    }
}

// Turned into world axes with the rotation at the time of the call, so a later turn of the body
// does not turn a force already added up.
void Body::addRelativeForce(Vec3 force, ForceMode mode) {
    addForce(rotation_ * force, mode);
}

void Body::addTorque(Vec3 torque, ForceMode mode) {
    if (kinematic_) return;
    switch (mode) {
    case ForceMode::Force:
        torque_ += torque;
        break;
    case ForceMode::Acceleration:
        // Kept apart from torque_ because advance adds it without going through the inertia.
        angularAcceleration_ += torque;
        break;
    case ForceMode::Impulse:
        // Passes no constraints here; frozen axes are masked when advance next works out the
        // angular velocity.
        angularVelocity_ += inverseInertiaWorld(rotation_, unitInertia_, mass_, 0) * torque;
        break;
    case ForceMode::VelocityChange:
        angularVelocity_ += torque;
        break;
    }
}

void Body::addRelativeTorque(Vec3 torque, ForceMode mode) {
    addTorque(rotation_ * torque, mode);
}

// The arm runs from the body's position, so a force applied right there gives no torque. A force
// of (0, 10, 0) at a point 2 along x adds the torque (0, 0, 20).
void Body::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    addForce(force, mode);
    addTorque(Vec3::cross(worldPoint - position_, force), mode);
}

// ------------------------------------------------------------------------------------------------

// What the step and a pair test read comes first: for a sphere, placing it and testing it touch
// only the slot's first cache line.
struct alignas(64) ColliderSlot {
    std::uint32_t body = kNoBody;
    // Raised by createCollider whenever the slot is used again, so that an id from an earlier use
    // no longer matches.
    std::uint32_t generation = 0;
    std::uint32_t nextInBody = kNoBody; // the body's next collider
    std::uint8_t layer = 0;             // copies of the definition's, for the pair filter
    bool isTrigger = false;
    bool centered = true; // the definition has no offset from the body
    bool alive = false;
    bool enabled = true;
    // Set by integrate in every step for colliders on bodies. A collider without a body keeps
    // false, and shapeAt relies on that before it reads the body's previous pose.
    bool swept = false;
    WorldShape shape; // where it is now
    ColliderDef def;
    // The definition is to be changed through here, so the copies beside it stay in step. Clamping
    // the layer keeps the later shifts by it within the matrix.
    void setDef(const ColliderDef& d) {
        def = d;
        def.layer = clamp(d.layer, 0, kLayerCount - 1);
        layer = std::uint8_t(def.layer);
        isTrigger = def.isTrigger;
        centered = def.position == Vec3::zero();
    }
};

// A pair found touching. The key holds the first collider's index in the high half and the
// second's in the low, so sorting by key sorts by the first index and then by the second.
struct PairRecord {
    std::uint64_t key;
    bool trigger;
};

struct PhysicsWorldImpl {
    PhysicsSettings settings;
    std::vector<Body> bodies;
    // Slots of destroyed bodies, taken again before the list grows. Bodies are not moved down to
    // close gaps, so an index stays the same for the life of its body.
    std::vector<std::uint32_t> freeBodies;
    std::vector<std::uint32_t> firstCollider; // per body, chained through ColliderSlot::nextInBody
    std::vector<ColliderSlot> colliders;
    std::vector<std::uint32_t> movedAfterPlacement; // bodies the contacts moved this step
    bool anySwept = false;                          // some collider moved farther than its thickness
    std::vector<std::uint32_t> sweptBodies;         // bodies whose previous pose the step still needs
    std::vector<std::uint32_t> freeColliders;
    // Bit b of row a tells whether layers a and b meet. setLayersCollide keeps the rows symmetric,
    // so the order of a pair does not matter.
    std::uint32_t layerMatrix[kLayerCount];
    std::vector<PairRecord> pairs; // sorted by key
    std::vector<ContactEvent> events;

    GridBroadphase grid;

    // Scratch kept between steps to avoid reallocation.
    std::vector<std::uint64_t> candidates;
    std::vector<std::uint64_t> solidCandidates;
    // The pairs touching in this step; recordEvents compares them with `pairs` and then swaps the
    // two.
    std::vector<PairRecord> current;
    std::vector<ContactPair> contacts;
    // One key for each entry of `contacts`, in the same ascending order, so recordEvents can find
    // the contact of a pair.
    std::vector<std::uint64_t> contactKeys;
    std::vector<SolverBody> solverBodies;
    // Maps a body's index to its solver body. Zero means not assigned yet, which works because
    // solver body 0 is taken by the static colliders.
    std::vector<std::uint32_t> solverIndex;
    // The fraction of this step's move at which a body has to stop. It stays empty when no body
    // has to.
    std::vector<float> stopAt;
    ContactSolver solver;

    // Whether the body turns only by its own speed and drag this step: no torque, no angular
    // acceleration (positive zeros, bit for bit) and a finite inertia, so every term of the inertia
    // product is a zero and the sum comes out as positive zeros.
    // Out of line, so the full step keeps its own code as it was.
    [[gnu::noinline]] static bool untwisted(const Body& b) {
        const Vec3 zero = Vec3::zero();
        if (!(b.torque_ == zero) || std::memcmp(&b.angularAcceleration_, &zero, sizeof zero) != 0)
            return false;
        const float m = b.mass_;
        const Vec3 inv{1.0f / (b.unitInertia_.x * m), 1.0f / (b.unitInertia_.y * m),
                       1.0f / (b.unitInertia_.z * m)};
        // An infinite inverse inertia times a zero torque would be NaN, not zero, so the shortcut
        // must not replace the full product then.
        return inv.isFinite() && b.rotation_.isFinite();
    }

    bool layersMeet(int a, int b) const { return (layerMatrix[a & 31] >> (b & 31)) & 1u; }
    // A collider without a body counts as not dynamic, and so does one on a kinematic body.
    bool isDynamic(std::uint32_t body) const { return body != kNoBody && !bodies[body].kinematic_; }

    // Places a collider where its body is now. Only a sphere's centre depends on the pose.
    void place(ColliderSlot& slot, const Body& b) {
        // The sphere's other data, such as its size, stays as placeShape left it when the
        // definition was last given. This branch is therefore valid only after createCollider or
        // updateCollider has filled in the shape.
        if (slot.shape.type == ShapeType::Sphere) {
            slot.shape.center = slot.centered ? b.position_ : b.position_ + b.rotation_ * slot.def.position;
            slot.shape.segmentA = slot.shape.segmentB = slot.shape.center;
        } else {
            slot.shape = placeShape(slot.def, b.position_, b.rotation_);
        }
    }

    void placeBodyColliders(std::uint32_t b) {
        for (std::uint32_t c = firstCollider[b]; c != kNoBody; c = colliders[c].nextInBody)
            place(colliders[c], bodies[b]);
    }

    // Triggers are left out because they have no substance. It has to run whenever the body's
    // chain or the definition of one of its colliders changes. The result is for mass 1;
    // inverseInertiaWorld brings in the real mass.
    void recomputeInertia(std::uint32_t b) {
        std::vector<const ColliderDef*> solids;
        for (std::uint32_t c = firstCollider[b]; c != kNoBody; c = colliders[c].nextInBody)
            if (!colliders[c].def.isTrigger) solids.push_back(&colliders[c].def);
        bodies[b].unitInertia_ = bodyInertia(solids, 1.0f);
    }

    // Places the body's colliders where it is now and files them in the grid there.
    void refreshBody(std::uint32_t b) {
        placeBodyColliders(b);
        // A disabled collider is placed but is not in the grid, and updating it there would file
        // it again.
        for (std::uint32_t c = firstCollider[b]; c != kNoBody; c = colliders[c].nextInBody)
            if (grid.contains(c)) grid.update(c, colliders[c].shape.bounds());
        bodies[b].moved_ = false;
    }

    // Files the collider or takes it out, according to its flags. It is also called for colliders
    // already filed, after a change of definition. The last argument marks colliders without a
    // body as static.
    void fileInGrid(std::uint32_t c) {
        const ColliderSlot& slot = colliders[c];
        if (slot.alive && slot.enabled)
            grid.insert(c, slot.shape.bounds(), slot.body == kNoBody);
        else
            grid.remove(c);
    }

    // Code may have moved bodies since the last step, and their colliders would still be found at
    // the old place. The bodies marked as moved are refreshed first, so queries see the current
    // poses.
    void prepareQueries() {
        for (std::uint32_t b = 0; b < bodies.size(); ++b) {
            if (!bodies[b].alive_) continue;
            if (bodies[b].moved_) refreshBody(b);
        }
        grid.settle();
    }

    // Decides which pairs count. Solids need a dynamic body on at least one side; a trigger needs
    // just some body, even a kinematic one. A kinematic platform against a static wall is thus
    // ignored, but is reported if either is a trigger. `trigger` is set only once the first two
    // tests are passed.
    bool pairAllowed(std::uint32_t ia, std::uint32_t ib, bool& trigger) const {
        const ColliderSlot& a = colliders[ia];
        const ColliderSlot& b = colliders[ib];
        // Colliders without a body share kNoBody and are not on one body, hence the first half of
        // the test. Two of them together are turned away by the rules below.
        if (a.body != kNoBody && a.body == b.body) return false;
        if (!layersMeet(a.layer, b.layer)) return false;
        trigger = a.isTrigger || b.isTrigger;
        if (trigger) return a.body != kNoBody || b.body != kNoBody;
        return isDynamic(a.body) || isDynamic(b.body);
    }

    // The shape of a collider at fraction f of its body's move this step.
    WorldShape shapeAt(const ColliderSlot& c, float f) const {
        // A collider that was not swept counts as standing at its final place for the whole step.
        if (!c.swept) return c.shape;
        const Body& body = bodies[c.body];
        return placeShape(c.def, Vec3::lerp(body.previousPosition_, body.position_, f),
                          nlerp(body.previousRotation_, body.rotation_, f));
    }

    // Takes enough samples that neither shape moves farther than its own thickness between two of
    // them: a move of 3 with a thickness of 0.5 gives 6. The floor of 0.01 keeps flat shapes from
    // dividing by zero, and two unswept shapes give 1.
    int sweepSamples(const ColliderSlot& a, const ColliderSlot& b) const {
        int n = 1;
        for (const ColliderSlot* c : {&a, &b}) {
            if (!c->swept) continue;
            const float distance = (bodies[c->body].position_ - bodies[c->body].previousPosition_).length();
            const float step = std::max(c->shape.thickness(), 0.01f);
            n = std::max(n, std::min(kMaxSweepSamples, int(std::ceil(distance / step))));
        }
        return n;
    }

    // Whether the two shapes touch; where they touch is not needed.
    bool touching(const WorldShape& a, const WorldShape& b) const {
        if (settings.fastSteps) return overlaps(a, b);
        Manifold m;
        return collide(a, b, m);
    }

    // First sampled fraction of the move at which the two touch, or -1.
    float firstTouch(const ColliderSlot& a, const ColliderSlot& b) const {
        const int n = sweepSamples(a, b);
        // Neither end is sampled: 4 samples test 0.25, 0.5 and 0.75. The callers test the final
        // pose themselves, and a single sample gives -1 at once.
        for (int k = 1; k < n; ++k) {
            const float f = float(k) / float(n);
            if (touching(shapeAt(a, f), shapeAt(b, f))) return f;
        }
        return -1;
    }

    // Takes the collider's pairs out and records an exit for each. It has to run before the slot
    // is freed, while generation and userData are still in place. The pairs that stay are moved up
    // in order, because recordEvents needs the list sorted.
    void endPairsOf(std::uint32_t index) {
        auto out = pairs.begin();
        for (auto it = pairs.begin(); it != pairs.end(); ++it) {
            const auto a = std::uint32_t(it->key >> 32), b = std::uint32_t(it->key & 0xffffffffu);
            if (a != index && b != index) {
                *out++ = *it;
                continue;
            }
            ContactEvent e;
            e.kind = it->trigger ? ContactEventKind::TriggerExit : ContactEventKind::CollisionExit;
            e.a = {a, colliders[a].generation};
            e.b = {b, colliders[b].generation};
            e.userDataA = colliders[a].def.userData;
            e.userDataB = colliders[b].def.userData;
            events.push_back(e);
        }
        pairs.erase(out, pairs.end());
    }

    void step(float dt);
    void advance(Body& b, float dt);
    void integrate(float dt);
    void findContacts();
    void solve(float dt);
    void recordEvents();
};

// ------------------------------------------------------------------------------------------------
// The step

void PhysicsWorldImpl::advance(Body& b, float dt) {
    // The previous pose is where the last step left the body, so for a kinematic body this is how
    // far it was moved since.
    const Vec3 move = b.position_ - b.previousPosition_;
    if (b.kinematic_) {
        // A kinematic body moves where its owner put it; its speed is what that move implies.
        const bool teleport = !b.stepped_ || move.length() > settings.maxSweepDistance;
        b.velocity_ = teleport ? Vec3::zero() : move / dt;
        if (teleport || b.rotation_ == b.previousRotation_) {
            b.angularVelocity_ = Vec3::zero();
            return;
        }
        Quat delta = (b.rotation_ * b.previousRotation_.conjugate()).normalized();
        // q and -q are the same rotation; choosing the one with positive w takes the shorter way
        // round.
        if (delta.w < 0) delta = Quat{-delta.x, -delta.y, -delta.z, -delta.w};
        const float halfAngle = std::acos(clamp(delta.w, -1.0f, 1.0f));
        const float s = std::sin(halfAngle);
        // The turn is twice the half angle, and the vector part divided by its sine is the axis. A
        // quarter turn in 0.5 s has a half angle of pi/4 and gives pi radians per second. For a
        // tiny sine the axis is undefined, so the speed is zero.
        b.angularVelocity_ =
            s < 1e-6f ? Vec3::zero() : Vec3{delta.x, delta.y, delta.z} * (2 * halfAngle / (s * dt));
        return;
    }
    const Vec3 linearMask = maskFor(b.constraints_, FreezePositionX);
    const Vec3 angularMask = maskFor(b.constraints_, FreezeRotationX);
    // Gravity is an acceleration and is not divided by the mass, unlike the force. The velocity is
    // updated before the position, and the position then moves with the new velocity.
    Vec3 v = b.velocity_ + (b.force_ / b.mass_ + (b.useGravity_ ? settings.gravity : Vec3::zero())) * dt;
    // Dividing keeps the factor between 0 and 1 for drag of zero or more, so strong drag slows a
    // body but cannot reverse it. A drag of 1 with dt = 0.5 leaves two thirds of the speed.
    v *= 1.0f / (1.0f + b.drag_ * dt);
    // Masked last, so speed given to a frozen axis in whatever way is gone before the body moves.
    b.velocity_ = Vec3::scale(v, linearMask);
    b.position_ += b.velocity_ * dt;
    if (settings.fastSolver && (b.constraints_ & FreezeRotation) == FreezeRotation) {
        // A body that cannot turn keeps its rotation; its turning terms would all be masked away.
        b.angularVelocity_ = Vec3::zero();
    } else {
        // Without torque the turn is the positive zeros the full product comes to (adding them
        // still turns a negative zero positive).
        const Vec3 turn =
            settings.fastSteps && untwisted(b)
                ? Vec3::zero()
                : (inverseInertiaWorld(b.rotation_, b.unitInertia_, b.mass_, b.constraints_) * b.torque_ +
                   b.angularAcceleration_) *
                      dt;
        Vec3 w = b.angularVelocity_ + turn;
        w *= 1.0f / (1.0f + b.angularDrag_ * dt);
        w = Vec3::clampLength(w, settings.maxAngularSpeed);
        b.angularVelocity_ = Vec3::scale(w, angularMask);
        b.rotation_ = integrateRotation(b.rotation_, b.angularVelocity_, dt);
    }
    // Forces last for one step; left in place they would be applied again in the next.
    b.force_ = b.torque_ = b.angularAcceleration_ = Vec3::zero();
}

void PhysicsWorldImpl::integrate(float dt) {
    // One pass per body: move it, place its colliders, file them in the grid.
    anySwept = false;
    sweptBodies.clear();
    for (std::uint32_t i = 0; i < bodies.size(); ++i) {
        Body& b = bodies[i];
        if (!b.alive_) continue;
        advance(b, dt);
        // Measured from the pose after the last step, so a setPosition in between counts towards
        // the move and is swept as well.
        const float moved = (b.position_ - b.previousPosition_).length();
        // A new body has no earlier path, and a jump beyond maxSweepDistance is taken as a
        // teleport that passes through things.
        const bool sweepable = b.stepped_ && moved <= settings.maxSweepDistance;
        bool bodySwept = false;
        for (std::uint32_t c = firstCollider[i]; c != kNoBody; c = colliders[c].nextInBody) {
            ColliderSlot& slot = colliders[c];
            place(slot, b);
            // Half the thickness is the limit: a shape 1 thick is swept once it moves more than
            // 0.5. Shorter moves are left to the ordinary contact test.
            slot.swept = sweepable && moved > slot.shape.thickness() * 0.5f;
            bodySwept = bodySwept || slot.swept;
            Aabb bounds = slot.shape.bounds();
            // The box also covers the old pose, so the grid reports things lying between start and
            // end.
            if (slot.swept)
                bounds =
                    bounds.merged(placeShape(slot.def, b.previousPosition_, b.previousRotation_).bounds());
            // Swept bounds hold the end pose too, so queries after the step may keep them.
            if (slot.enabled) grid.update(c, bounds);
        }
        b.moved_ = false;
        b.stepped_ = true;
        if (bodySwept) {
            // Its previous pose is still needed to sample the move; it is settled after the step.
            sweptBodies.push_back(i);
            anySwept = true;
        } else {
            // Nothing needs this body's old pose any more, so the next step's move starts here.
            b.previousPosition_ = b.position_;
            b.previousRotation_ = b.rotation_;
        }
    }
}

// Works in two passes over the grid's pairs. The first shortens the moves of swept dynamic bodies
// that would pass through a solid; the second tests shapes where the bodies finally are and fills
// `current` and `contacts`. The first must be finished before the second, or contacts would be
// taken from poses that still change.
void PhysicsWorldImpl::findContacts() {
    movedAfterPlacement.clear();
    grid.findPairs(candidates);

    // Dynamic bodies that would pass through a solid stop where they first touch it.
    stopAt.clear();
    const std::size_t sweepChecks = anySwept ? candidates.size() : 0;
    for (std::size_t k = 0; k < sweepChecks; ++k) {
        const std::uint64_t key = candidates[k];
        const auto ia = std::uint32_t(key >> 32), ib = std::uint32_t(key & 0xffffffffu);
        const ColliderSlot& a = colliders[ia];
        const ColliderSlot& b = colliders[ib];
        bool trigger = false;
        if (!(a.swept || b.swept) || !pairAllowed(ia, ib, trigger) || trigger) continue;
        const bool aStops = a.swept && isDynamic(a.body), bStops = b.swept && isDynamic(b.body);
        if (!aStops && !bStops) continue;
        // Shapes that touch at the end of the move are handled as an ordinary contact, so nothing
        // needs to stop.
        if (touching(a.shape, b.shape)) continue;
        const float f = firstTouch(a, b);
        if (f < 0) continue;
        // A real fraction is below 1, so 2 means that the body keeps its full move. The list is
        // filled only once the first body has to stop.
        if (stopAt.empty()) stopAt.assign(bodies.size(), 2.0f);
        // The earliest touch wins: with one solid met at 0.5 and another at 0.25, the body stops
        // at 0.25.
        if (aStops) stopAt[a.body] = std::min(stopAt[a.body], f);
        if (bStops) stopAt[b.body] = std::min(stopAt[b.body], f);
    }
    for (std::uint32_t i = 0; i < stopAt.size(); ++i) {
        if (stopAt[i] > 1) continue;
        Body& body = bodies[i];
        // The velocity is left alone, so the solver still sees the speed at which the body
        // arrived.
        body.position_ = Vec3::lerp(body.previousPosition_, body.position_, stopAt[i]);
        body.rotation_ = nlerp(body.previousRotation_, body.rotation_, stopAt[i]);
        // The shapes have to follow before the second pass tests them. The grid still holds the
        // longer swept box until refreshBody files the new one at the end of the step.
        placeBodyColliders(i);
        movedAfterPlacement.push_back(i);
    }

    current.clear();
    contacts.clear();
    contactKeys.clear();
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        // The second members of sorted pairs are scattered: fetch them a few pairs ahead.
        if (k + 8 < candidates.size()) {
            const char* next = reinterpret_cast<const char*>(&colliders[candidates[k + 8] & 0xffffffffu]);
            __builtin_prefetch(next);
            __builtin_prefetch(next + 64);
        }
        const std::uint64_t key = candidates[k];
        const auto ia = std::uint32_t(key >> 32), ib = std::uint32_t(key & 0xffffffffu);
        bool trigger = false;
        if (!pairAllowed(ia, ib, trigger)) continue;
        const ColliderSlot& a = colliders[ia];
        const ColliderSlot& b = colliders[ib];
        if (trigger) {
            // A trigger that a body passes within one step counts as touched, although the two are
            // apart at the end. It then gets an enter event now and an exit in the next step.
            if (touching(a.shape, b.shape) || ((a.swept || b.swept) && firstTouch(a, b) >= 0))
                current.push_back({key, true});
            continue;
        }
        // Tested straight into its place in the list: most candidates of a crowd touch.
        ContactPair& pair = contacts.emplace_back();
        if (!collide(a.shape, b.shape, pair.manifold)) {
            contacts.pop_back();
            continue;
        }
        // Recorded just after a successful test, so each solid record in `current` has its entry
        // in `contacts` and `contactKeys`. recordEvents depends on that.
        current.push_back({key, false});
        pair.bodyA = a.body; // solver indices are filled in by solve()
        pair.bodyB = b.body;
        pair.key = key;
        // The key holds slot indices, which are used again. The generations tell a contact of the
        // present colliders from one of earlier colliders in the same slots.
        pair.generations = (std::uint64_t(a.generation) << 32) | b.generation;
        // Friction and bounciness are averaged: 0.4 against 0.8 gives 0.6.
        pair.friction = (a.def.friction + b.def.friction) * 0.5f;
        pair.bounciness = (a.def.bounciness + b.def.bounciness) * 0.5f;
        contactKeys.push_back(key);
    }
}

// Copies the touching bodies into compact solver bodies, solves, and writes velocities and
// corrections back. Bodies without a contact take no part and keep what integrate gave them.
void PhysicsWorldImpl::solve(float dt) {
    if (contacts.empty()) {
        // With no contacts in this step, results kept from earlier steps have nothing to carry
        // over to.
        solver.forget();
        return;
    }
    // Solver body 0 stands for every static collider; kinematic and dynamic bodies get their own.
    solverBodies.assign(1, SolverBody{});
    solverBodies[0].linearFactor = Vec3::zero();
    solverIndex.assign(bodies.size(), 0);
    // Gives a body its solver entry at the first contact that names it, and the same one
    // afterwards. However many contacts a body has, they work on one shared velocity.
    auto solverBodyFor = [&](std::uint32_t b) -> std::uint32_t {
        if (b == kNoBody) return 0;
        if (solverIndex[b] != 0) return solverIndex[b];
        const Body& body = bodies[b];
        solverIndex[b] = std::uint32_t(solverBodies.size());
        SolverBody& s = solverBodies.emplace_back();
        s.velocity = body.velocity_;
        s.angularVelocity = body.angularVelocity_;
        s.position = body.position_;
        // A kinematic body brings its velocity into the contact, so it can push and carry others,
        // but its zero factor keeps impulses from changing its own linear motion.
        if (body.kinematic_) {
            s.linearFactor = Vec3::zero();
        } else {
            // The inverse mass per axis, with 0 on frozen axes, so impulses cannot move the body
            // along them.
            s.linearFactor = maskFor(body.constraints_, FreezePositionX) / body.mass_;
            s.turns = (body.constraints_ & FreezeRotation) != FreezeRotation;
            if (s.turns || !settings.fastSolver)
                s.inverseInertia =
                    inverseInertiaWorld(body.rotation_, body.unitInertia_, body.mass_, body.constraints_);
        }
        return solverIndex[b];
    };
    // From here on bodyA and bodyB are indices into solverBodies and no longer into `bodies`.
    for (ContactPair& pair : contacts) {
        pair.bodyA = solverBodyFor(pair.bodyA);
        pair.bodyB = solverBodyFor(pair.bodyB);
    }
    SolverSettings s;
    s.dt = dt;
    s.velocityIterations = settings.velocityIterations;
    s.positionIterations = settings.positionIterations;
    s.bounceThreshold = settings.bounceThreshold;
    s.maxDepenetrationSpeed = settings.maxDepenetrationSpeed;
    s.warmStart = settings.fastSolver;
    if (settings.fastSolver) {
        solver.solve(solverBodies, contacts, s);
    } else {
        solveContactsPlain(solverBodies, contacts, s);
    }
    for (std::uint32_t b = 0; b < bodies.size(); ++b) {
        if (solverIndex[b] == 0) continue;
        Body& body = bodies[b];
        // Its velocity follows from the moves of its owner, so nothing the solver worked out is
        // written back.
        if (body.kinematic_) continue;
        const SolverBody& sb = solverBodies[solverIndex[b]];
        body.velocity_ = sb.velocity;
        body.angularVelocity_ = sb.angularVelocity;
        // Only a body the overlap pushed has moved since its colliders were placed.
        if (settings.fastSolver && sb.pseudoVelocity == Vec3::zero() &&
            sb.pseudoAngularVelocity == Vec3::zero())
            continue;
        // The pseudo velocity changes the pose for this one step and is not added to the real
        // velocity, so pushing overlapping bodies apart does not leave them flying.
        body.position_ += sb.pseudoVelocity * dt;
        if (!settings.fastSolver || sb.pseudoAngularVelocity != Vec3::zero())
            body.rotation_ = integrateRotation(body.rotation_, sb.pseudoAngularVelocity, dt);
        // A body that was also stopped by a sweep is listed twice. That is harmless, since
        // settling and refreshing it again gives the same result.
        movedAfterPlacement.push_back(b);
    }
}

// Walks the old and the new pairs side by side, both sorted by key. A key found only in the old
// list has ended, one found only in the new list has begun. Old keys 3 and 5 with new keys 5 and 8
// give an exit for 3, nothing for 5 and an enter for 8.
void PhysicsWorldImpl::recordEvents() {
    // `current` is in candidate order, which is sorted by key.
    std::size_t contactIndex = 0;
    std::size_t i = 0, j = 0;
    auto emit = [&](ContactEventKind kind, std::uint64_t key) {
        const auto a = std::uint32_t(key >> 32), b = std::uint32_t(key & 0xffffffffu);
        ContactEvent e;
        e.kind = kind;
        e.a = {a, colliders[a].generation};
        e.b = {b, colliders[b].generation};
        e.userDataA = colliders[a].def.userData;
        e.userDataB = colliders[b].def.userData;
        if (kind == ContactEventKind::CollisionEnter) {
            // Enter events come in ascending key order, as do the contacts, so the index only
            // moves forward. The key is sure to be found, because findContacts stores a contact
            // with each solid pair.
            while (contactIndex < contactKeys.size() && contactKeys[contactIndex] < key)
                ++contactIndex;
            const ContactPair& pair = contacts[contactIndex];
            Vec3 point;
            for (int k = 0; k < pair.manifold.count; ++k)
                point += pair.manifold.points[k].point;
            // The average of the contact points. The lower limit of 1 guards the division for a
            // manifold without points.
            e.point = point / float(std::max(pair.manifold.count, 1));
            // Normal and impulse are turned round to be given as collider A sees them; for B,
            // PhysicsSystem reverses them again.
            e.normal = -pair.manifold.normal;
            e.impulse = -pair.impulseOnB;
        }
        events.push_back(e);
    };
    while (i < pairs.size() || j < current.size()) {
        if (j == current.size() || (i < pairs.size() && pairs[i].key < current[j].key)) {
            emit(pairs[i].trigger ? ContactEventKind::TriggerExit : ContactEventKind::CollisionExit,
                 pairs[i].key);
            ++i;
        } else if (i == pairs.size() || current[j].key < pairs[i].key) {
            emit(current[j].trigger ? ContactEventKind::TriggerEnter : ContactEventKind::CollisionEnter,
                 current[j].key);
            ++j;
        } else {
            // The same pair may change kind when a flag changes: end the old, start the new.
            if (pairs[i].trigger != current[j].trigger) {
                emit(pairs[i].trigger ? ContactEventKind::TriggerExit : ContactEventKind::CollisionExit,
                     pairs[i].key);
                emit(current[j].trigger ? ContactEventKind::TriggerEnter : ContactEventKind::CollisionEnter,
                     current[j].key);
            }
            ++i;
            ++j;
        }
    }
    // This step's pairs become the ones the next step compares with. Swapping keeps both buffers,
    // and findContacts clears the other before filling it.
    pairs.swap(current);
}

// The order is fixed: contacts need the new poses, the solver needs the contacts, and the events
// need the solver's impulses. Only after that are the previous poses overwritten, because sampling
// the swept moves still needs them.
void PhysicsWorldImpl::step(float dt) {
    integrate(dt);
    findContacts();
    solve(dt);
    recordEvents();
    for (const std::uint32_t list : {0u, 1u})
        for (const std::uint32_t i : list == 0 ? sweptBodies : movedAfterPlacement) {
            Body& b = bodies[i];
            b.previousPosition_ = b.position_;
            b.previousRotation_ = b.rotation_;
        }
    // Bodies that were stopped or pushed are no longer where the grid has them, so they are filed
    // again for the queries that follow.
    for (const std::uint32_t b : movedAfterPlacement)
        refreshBody(b);
}

// ------------------------------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : impl_(std::make_unique<PhysicsWorldImpl>()) {
    impl_->settings = settings;
    // A size above 0 is taken as given. Otherwise 12 is the starting value, and the next call lets
    // the grid fit its cells itself.
    impl_->grid.setCellSize(settings.cellSize > 0 ? settings.cellSize : 12);
    impl_->grid.setFitCells(!(settings.cellSize > 0));
    impl_->grid.setFastPairs(settings.fastPairs);
    // With all bits set, each layer meets each other one until setLayersCollide says otherwise.
    std::fill(std::begin(impl_->layerMatrix), std::end(impl_->layerMatrix), 0xffffffffu);
}

// Defined here because PhysicsWorldImpl is complete at this point, which deleting it through the
// owning pointer requires.
PhysicsWorld::~PhysicsWorld() = default;

const PhysicsSettings& PhysicsWorld::settings() const {
    return impl_->settings;
}

void PhysicsWorld::setGravity(Vec3 g) {
    impl_->settings.gravity = g;
}

// Returns the first problem found, or null for a sound definition. Callers can check data from
// outside with it before createBody, which asserts on the same conditions.
const char* bodyDefProblem(const BodyDef& def) {
    if (!def.position.isFinite()) return "createBody: the position is not finite";
    if (!def.rotation.isFinite() || Quat::dot(def.rotation, def.rotation) < 1e-12f)
        return "createBody: the rotation is not a finite, non-zero quaternion";
    if (!def.velocity.isFinite() || !def.angularVelocity.isFinite())
        return "createBody: the velocity is not finite";
    if (!std::isfinite(def.mass) || def.mass <= 0)
        return "createBody: the mass must be a finite number above 0";
    if (!std::isfinite(def.drag) || def.drag < 0 || !std::isfinite(def.angularDrag) || def.angularDrag < 0)
        return "createBody: drag and angular drag must be finite and not negative";
    if ((def.constraints & ~std::uint32_t(Constraint::FreezeAll)) != 0)
        return "createBody: constraints hold bits that name no axis (use the Constraint flags)";
    return nullptr;
}

namespace {

// The definition with each fault replaced by the nearest sound value.
BodyDef soundBodyDef(BodyDef def) {
    const auto finite = [](Vec3 v) { return v.isFinite() ? v : Vec3::zero(); };
    def.position = finite(def.position);
    def.velocity = finite(def.velocity);
    def.angularVelocity = finite(def.angularVelocity);
    if (!def.rotation.isFinite() || Quat::dot(def.rotation, def.rotation) < 1e-12f)
        def.rotation = Quat::identity();
    // Written as "not above 0" so that NaN, which fails any comparison, is caught as well.
    if (!(def.mass > 0) || !std::isfinite(def.mass)) def.mass = 1e-6f;
    if (!(def.drag >= 0) || !std::isfinite(def.drag)) def.drag = 0;
    if (!(def.angularDrag >= 0) || !std::isfinite(def.angularDrag)) def.angularDrag = 0;
    def.constraints &= std::uint32_t(Constraint::FreezeAll);
    return def;
}

} // namespace

// An unsound definition stops a build with assertions; without them the body is created from the
// repaired definition. Slots of destroyed bodies are used first.
BodyId PhysicsWorld::createBody(const BodyDef& given) {
    // The list of bodies may grow and move in memory here, and destroyBody raises the same
    // counter. A Body pointer obtained before such a change must not be relied on afterwards.
    ++bodiesVersion_;
    const char* problem = bodyDefProblem(given);
    assert(!problem && "createBody: the definition is not sound (bodyDefProblem says why)");
    const BodyDef def = problem ? soundBodyDef(given) : given;
    PhysicsWorldImpl& w = *impl_;
    std::uint32_t index;
    if (!w.freeBodies.empty()) {
        index = w.freeBodies.back();
        w.freeBodies.pop_back();
    } else {
        index = std::uint32_t(w.bodies.size());
        w.bodies.emplace_back();
        w.firstCollider.push_back(kNoBody);
    }
    Body& b = w.bodies[index];
    // The generation is saved across the reset below and raised by one, so ids from the slot's
    // earlier use stop matching.
    const std::uint32_t generation = b.generation_ + 1;
    b = Body{};
    b.generation_ = generation;
    b.alive_ = true;
    // Both poses start equal, so the first step measures no move from some older place.
    b.position_ = b.previousPosition_ = def.position;
    b.rotation_ = b.previousRotation_ = def.rotation.normalized();
    b.velocity_ = def.velocity;
    b.angularVelocity_ = def.angularVelocity;
    b.setMass(def.mass);
    b.drag_ = def.drag;
    b.angularDrag_ = def.angularDrag;
    b.useGravity_ = def.useGravity;
    b.kinematic_ = def.isKinematic;
    b.constraints_ = def.constraints;
    b.userData_ = def.userData;
    w.firstCollider[index] = kNoBody;
    // The body has no colliders yet; createCollider works out the inertia again as they are added.
    w.recomputeInertia(index);
    return {index, generation};
}

void PhysicsWorld::destroyBody(BodyId id) {
    PhysicsWorldImpl& w = *impl_;
    if (!body(id)) return;
    // The indices are collected first because destroyCollider takes each one out of the chain that
    // is being walked.
    std::vector<std::uint32_t> attached;
    for (std::uint32_t c = w.firstCollider[id.index]; c != kNoBody; c = w.colliders[c].nextInBody)
        attached.push_back(c);
    for (const std::uint32_t c : attached)
        destroyCollider({c, w.colliders[c].generation});
    Body& b = w.bodies[id.index];
    b.alive_ = false;
    w.freeBodies.push_back(id.index);
    ++bodiesVersion_;
}

// Gives null for an index out of range, a destroyed body or a slot in use by a later one. If slot
// 4 was created with generation 1 and used again with 2, the old id gives null.
Body* PhysicsWorld::body(BodyId id) {
    PhysicsWorldImpl& w = *impl_;
    if (id.index >= w.bodies.size()) return nullptr;
    Body& b = w.bodies[id.index];
    return b.alive_ && b.generation_ == id.generation ? &b : nullptr;
}

const Body* PhysicsWorld::body(BodyId id) const {
    return const_cast<PhysicsWorld*>(this)->body(id);
}

// Without a valid body the definition's pose is taken as a world pose. The same happens for a
// destroyed body when assertions are off.
ColliderId PhysicsWorld::createCollider(BodyId bodyId, const ColliderDef& def) {
    PhysicsWorldImpl& w = *impl_;
    assert((!bodyId.valid() || body(bodyId)) &&
           "createCollider: the body was destroyed; create a new one first");
    std::uint32_t index;
    if (!w.freeColliders.empty()) {
        index = w.freeColliders.back();
        w.freeColliders.pop_back();
    } else {
        index = std::uint32_t(w.colliders.size());
        w.colliders.emplace_back();
    }
    ColliderSlot& c = w.colliders[index];
    const std::uint32_t generation = c.generation + 1;
    // Resets what the slot's earlier collider left behind, such as its flags and its place in a
    // chain.
    c = ColliderSlot{};
    c.generation = generation;
    c.alive = true;
    c.setDef(def);
    if (bodyId.valid() && body(bodyId)) {
        c.body = bodyId.index;
        // Added at the head of the chain, so a body's colliders are walked from the newest to the
        // oldest.
        c.nextInBody = w.firstCollider[bodyId.index];
        w.firstCollider[bodyId.index] = index;
        const Body& b = w.bodies[bodyId.index];
        c.shape = placeShape(c.def, b.position_, b.rotation_);
        w.recomputeInertia(bodyId.index);
    } else {
        c.shape = placeShape(c.def, Vec3::zero(), Quat::identity());
    }
    // Filed at once, so a query finds the collider before the next step.
    w.fileInGrid(index);
    return {index, generation};
}

void PhysicsWorld::destroyCollider(ColliderId id) {
    PhysicsWorldImpl& w = *impl_;
    if (!exists(id)) return;
    // Comes first, because the exit events are filled from the slot and from the one on the other
    // side of the pair.
    w.endPairsOf(id.index);
    ColliderSlot& c = w.colliders[id.index];
    if (c.body != kNoBody) {
        // Follows the links themselves and not the colliders, so taking out the first of the chain
        // needs no special case. The loop counts on the collider being in its body's chain.
        std::uint32_t* link = &w.firstCollider[c.body];
        while (*link != id.index)
            link = &w.colliders[*link].nextInBody;
        *link = c.nextInBody;
        // After the unlinking, so the collider no longer counts towards the inertia.
        w.recomputeInertia(c.body);
    }
    c.alive = false;
    w.grid.remove(id.index);
    w.freeColliders.push_back(id.index);
}

bool PhysicsWorld::exists(ColliderId id) const {
    const PhysicsWorldImpl& w = *impl_;
    return id.index < w.colliders.size() && w.colliders[id.index].alive &&
           w.colliders[id.index].generation == id.generation;
}

const ColliderDef* PhysicsWorld::collider(ColliderId id) const {
    return exists(id) ? &impl_->colliders[id.index].def : nullptr;
}

// Changes the collider in place and keeps its id and its pairs. If the trigger flag changed,
// recordEvents ends the old kind of pair in the next step and starts the new one.
void PhysicsWorld::updateCollider(ColliderId id, const ColliderDef& def) {
    PhysicsWorldImpl& w = *impl_;
    if (!exists(id)) return;
    ColliderSlot& c = w.colliders[id.index];
    c.setDef(def);
    if (c.body != kNoBody) {
        const Body& b = w.bodies[c.body];
        c.shape = placeShape(c.def, b.position_, b.rotation_);
        w.recomputeInertia(c.body);
    } else {
        c.shape = placeShape(c.def, Vec3::zero(), Quat::identity());
    }
    w.fileInGrid(id.index);
}

BodyId PhysicsWorld::bodyOf(ColliderId id) const {
    if (!exists(id)) return {};
    const std::uint32_t b = impl_->colliders[id.index].body;
    if (b == kNoBody) return {};
    return {b, impl_->bodies[b].generation_};
}

// Disabling ends the pairs at once, with exit events, and takes the collider out of the grid.
// Enabling files it again, and the next step finds its pairs. Setting the same state twice does
// nothing.
void PhysicsWorld::setColliderEnabled(ColliderId id, bool enabled) {
    PhysicsWorldImpl& w = *impl_;
    if (!exists(id) || w.colliders[id.index].enabled == enabled) return;
    if (!enabled) w.endPairsOf(id.index);
    w.colliders[id.index].enabled = enabled;
    w.fileInGrid(id.index);
}

// Both rows are changed, so the order of the two layers does not matter. A pair already touching
// on layers now kept apart gets its exit event in the next step, when pairAllowed turns it away.
void PhysicsWorld::setLayersCollide(int layerA, int layerB, bool collide) {
    PhysicsWorldImpl& w = *impl_;
    const int a = clamp(layerA, 0, kLayerCount - 1), b = clamp(layerB, 0, kLayerCount - 1);
    if (collide) {
        w.layerMatrix[a] |= 1u << b;
        w.layerMatrix[b] |= 1u << a;
    } else {
        w.layerMatrix[a] &= ~(1u << b);
        w.layerMatrix[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
    return impl_->layersMeet(clamp(layerA, 0, kLayerCount - 1), clamp(layerB, 0, kLayerCount - 1));
}

void PhysicsWorld::step(float dt) {
    // Zero, negative and NaN steps do nothing; advance divides by dt.
    if (dt > 0) impl_->step(dt);
}

// Events add up over several steps until takeEvents empties the list.
const std::vector<ContactEvent>& PhysicsWorld::events() const {
    return impl_->events;
}

std::vector<ContactEvent> PhysicsWorld::takeEvents() {
    // Swapping with an empty list hands the events over without copying them and leaves none
    // behind.
    std::vector<ContactEvent> out;
    out.swap(impl_->events);
    return out;
}

// ------------------------------------------------------------------------------------------------
// Queries

namespace {

// Ends an unbounded ray at the far side of everything in the world.
float boundedLength(const std::vector<ColliderSlot>& colliders, Vec3 origin, float maxDistance) {
    if (std::isfinite(maxDistance)) return maxDistance;
    // The farthest reach along each axis over the living colliders, taken as a length, is at least
    // the distance to any corner of their boxes. Seen from 0, a box from 2 to 4 along x counts 4.
    // The extra 1 is a margin, and gives an empty world a usable length.
    float reach = 0;
    for (const ColliderSlot& c : colliders) {
        if (!c.alive) continue;
        const Aabb b = c.shape.bounds();
        const Vec3 far = Vec3::max(b.max - origin, origin - b.min);
        reach = std::max(reach, far.length());
    }
    return reach + 1;
}

} // namespace

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 LayerMask mask, QueryTriggers triggers) const {
    PhysicsWorldImpl& w = *impl_;
    std::vector<RaycastHit> hits;
    const Vec3 dir = direction.normalized();
    // A direction without length cannot be cast along, and the negated comparison turns away NaN
    // along with negative distances.
    if (dir.sqrLength() == 0 || !(maxDistance >= 0)) return hits;
    w.prepareQueries();
    const float length = boundedLength(w.colliders, origin, maxDistance);
    std::vector<std::uint32_t> found;
    w.grid.querySegment(origin, origin + dir * length, 0, found);
    // The grid's order carries no meaning. Sorting by index, together with the stable sort by
    // distance below, gives hits at equal distance a fixed order.
    std::sort(found.begin(), found.end());
    for (const std::uint32_t i : found) {
        const ColliderSlot& c = w.colliders[i];
        // Skips layers whose bit is missing from the mask, and triggers when the caller ignores
        // them.
        if (!((mask >> c.def.layer) & 1u) || (c.def.isTrigger && triggers == QueryTriggers::Ignore)) continue;
        ShapeHit h;
        if (!castAgainst(c.shape, origin, dir, 0, length, h)) continue;
        hits.push_back({origin + dir * h.distance,
                        h.normal,
                        h.distance,
                        {i, c.generation},
                        c.body == kNoBody ? BodyId{} : BodyId{c.body, w.bodies[c.body].generation_}});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

// A ray is a sphere cast with radius 0, so both share one way of choosing the nearest hit.
std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                LayerMask mask, QueryTriggers triggers) const {
    return sphereCast(origin, 0, direction, maxDistance, mask, triggers);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction,
                                                   float maxDistance, LayerMask mask,
                                                   QueryTriggers triggers) const {
    PhysicsWorldImpl& w = *impl_;
    const Vec3 dir = direction.normalized();
    if (dir.sqrLength() == 0 || !(maxDistance >= 0)) return std::nullopt;
    w.prepareQueries();
    // A negative radius is treated as 0, which makes the cast a plain ray.
    radius = std::max(radius, 0.0f);
    const float length = boundedLength(w.colliders, origin, maxDistance);
    std::vector<std::uint32_t> found;
    w.grid.querySegment(origin, origin + dir * length, radius, found);
    std::sort(found.begin(), found.end());
    std::optional<RaycastHit> best;
    for (const std::uint32_t i : found) {
        const ColliderSlot& c = w.colliders[i];
        if (!((mask >> c.def.layer) & 1u) || (c.def.isTrigger && triggers == QueryTriggers::Ignore)) continue;
        ShapeHit h;
        // The search length shrinks to the best hit so far, so farther colliders can be turned
        // away early. At equal distance the earlier hit stays, which is the one with the lower
        // index.
        if (!castAgainst(c.shape, origin, dir, radius, best ? best->distance : length, h)) continue;
        if (best && h.distance >= best->distance) continue;
        // The distance is how far the centre travels, and the point lies one radius back along the
        // normal. A sphere of radius 0.5 coming down on a floor at height 0 stops with its centre
        // at 0.5 and reports a point at height 0.
        best = RaycastHit{origin + dir * h.distance - h.normal * radius,
                          h.normal,
                          h.distance,
                          {i, c.generation},
                          c.body == kNoBody ? BodyId{} : BodyId{c.body, w.bodies[c.body].generation_}};
    }
    return best;
}

std::vector<ColliderId> PhysicsWorld::overlapSphere(Vec3 center, float radius, LayerMask mask,
                                                    QueryTriggers triggers) const {
    PhysicsWorldImpl& w = *impl_;
    w.prepareQueries();
    std::vector<std::uint32_t> found;
    // The grid is asked with the box around the sphere, which finds too much; sphereTouches then
    // tests the real shapes.
    w.grid.query(Aabb{center, center}.inflated(std::max(radius, 0.0f)), found);
    std::sort(found.begin(), found.end());
    std::vector<ColliderId> out;
    for (const std::uint32_t i : found) {
        const ColliderSlot& c = w.colliders[i];
        if (!((mask >> c.def.layer) & 1u) || (c.def.isTrigger && triggers == QueryTriggers::Ignore)) continue;
        if (sphereTouches(c.shape, center, radius)) out.push_back({i, c.generation});
    }
    return out;
}

// Hashes pose and velocities of the living bodies in index order, so two runs can be compared step
// by step. The bit patterns are hashed, not the values, so the smallest difference shows, even
// that between 0 and -0.
std::uint64_t PhysicsWorld::stateHash() const {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        // The bytes are taken out by shifting, lowest first, so the result does not depend on the
        // machine's byte order.
        for (int k = 0; k < 4; ++k) {
            h ^= (bits >> (8 * k)) & 0xffu;
            h *= 1099511628211ull;
        }
    };
    for (const Body& b : impl_->bodies) {
        if (!b.alive_) continue;
        for (const Vec3 v : {b.position_, b.velocity_, b.angularVelocity_})
            mix(v.x), mix(v.y), mix(v.z);
        mix(b.rotation_.x), mix(b.rotation_.y), mix(b.rotation_.z), mix(b.rotation_.w);
    }
    return h;
}

std::size_t PhysicsWorld::bodyCount() const {
    // A slot is either in use or on the free list, so the difference is the number of living
    // bodies.
    return impl_->bodies.size() - impl_->freeBodies.size();
}

std::size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size() - impl_->freeColliders.size();
}

} // namespace sw
