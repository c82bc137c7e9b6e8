// Rigid bodies, colliders, contacts, triggers, queries and collision layers.
//
// Index of this file
//   1. Identifiers, layers and definitions
//   2. Body: a simulated rigid body (forces, velocity, kinematic moves)
//   3. Query results and contact events
//   4. PhysicsWorld: owns bodies and colliders, steps them, answers queries
//   5. Components: Rigidbody, Collider (SphereCollider, BoxCollider, CapsuleCollider), Collision
//   6. PhysicsSystem: one per World; mirrors the components into a PhysicsWorld and delivers the
//      trigger and collision callbacks
//
// Units: world units, seconds, kilograms; angular velocity in radians per second; rotations as
// quaternions. Gravity points down the y axis. The world is deterministic: the same sequence of
// calls gives bit-identical results on the same build.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace sw {

// ------------------------------------------------------------------------------------------------
// 1. Identifiers, layers and definitions
// ------------------------------------------------------------------------------------------------

// Generation-checked identifiers: a stale id (its body or collider destroyed) is detected, never
// reused by accident.
struct BodyId {
    std::uint32_t index = ~0u;
    std::uint32_t generation = 0;
    constexpr bool valid() const { return index != ~0u; }
    constexpr bool operator==(const BodyId&) const = default;
};
struct ColliderId {
    std::uint32_t index = ~0u;
    std::uint32_t generation = 0;
    constexpr bool valid() const { return index != ~0u; }
    constexpr bool operator==(const ColliderId&) const = default;
};

// One bit per layer (0..31).
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
inline constexpr int kLayerCount = 32;

enum class ForceMode {
    Force,          // mass-dependent, applied over the next step (newtons)
    Acceleration,   // mass-independent, applied over the next step
    Impulse,        // mass-dependent, applied at once (newton-seconds)
    VelocityChange, // mass-independent, applied at once
};

// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

enum class ShapeType { Sphere, Box, Capsule };

// Axes a body may not move along or turn about (world axes), combined as bits.
enum Constraint : std::uint32_t {
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

struct BodyDef {
    Vec3 position;
    Quat rotation;
    Vec3 velocity;
    Vec3 angularVelocity;
    float mass = 1; // > 0
    float drag = 0; // linear damping per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false; // moved only by its owner; pushes dynamic bodies, is never pushed
    std::uint32_t constraints = 0;
    std::uint64_t userData = 0;
};

// Why `def` cannot make a sound body, or nullptr when it can: a non-finite pose or velocity, a
// mass that is not a finite number above zero, a negative or non-finite drag, constraint bits that
// name no axis.
const char* bodyDefProblem(const BodyDef& def);

// A collider's shape is given in world units (any scale already applied). Attached to a body, its
// position and rotation are relative to the body; without a body the collider is static and they
// are its world pose.
struct ColliderDef {
    ShapeType shape = ShapeType::Sphere;
    Vec3 position;
    Quat rotation;
    float radius = 0.5f;                // sphere, capsule
    Vec3 halfExtents{0.5f, 0.5f, 0.5f}; // box
    float height = 2;                   // capsule: total length along its local y, caps included
    bool isTrigger = false;             // reports overlaps, never pushes
    int layer = 0;                      // 0..31
    float friction = 0.6f;
    float bounciness = 0; // 0 = no bounce, 1 = elastic
    std::uint64_t userData = 0;
};

struct PhysicsSettings {
    Vec3 gravity{0, -9.81f, 0};
    // Edge of the broad-phase grid cells over x and z, world units; 0: about twice the width of the
    // typical moving collider, chosen again when the colliders' sizes change a lot.
    float cellSize = 0;
    // With warm starting, 4 + 2 keep resting piles and pushing fleets as still as the plain
    // solver's 8 + 3 did (tests/engine/physics/contacts_test.cpp measures it).
    int velocityIterations = 4;
    int positionIterations = 2;
    float bounceThreshold = 1;        // slower approaches than this never bounce
    float maxDepenetrationSpeed = 30; // overlap removal, not real velocity
    float maxAngularSpeed = 50;       // radians per second
    float maxSweepDistance = 25;      // longer moves in one step are teleports, not swept
    // The warm-started contact solver; false: the plain one the engine had before it (no warm
    // starting, full angular terms, fresh scratch every step), kept as a reference to measure by.
    bool fastSolver = true;
    // Crowded grid cells checked for pairs from a packed copy of their members' bounds (the same
    // pairs, found faster); false: one member at a time, as before.
    bool fastPairs = true;
    // A step skips work whose result it knows without doing it (the inertia of a body without
    // torque, the contact points of a trigger pair), with the same results; false: every step does
    // all of it, as before.
    bool fastSteps = true;
};

// ------------------------------------------------------------------------------------------------
// 2. Body
// ------------------------------------------------------------------------------------------------

// Reached through PhysicsWorld::body(id). Do not keep the reference across creations of bodies.
class Body {
public:
    Vec3 position() const { return position_; }
    Quat rotation() const { return rotation_; }
    // Places the body directly (a transform written by its owner). The next step sweeps from the
    // pose the body had after the previous step, so a body moved this way still meets what it
    // passed through.
    void setPosition(Vec3 p) { position_ = p, moved_ = true; }
    void setRotation(Quat q) { rotation_ = q.normalized(), moved_ = true; }
    // Kinematic motion: the body reaches the target during the next step and pushes what is in
    // the way. On a dynamic body these are the same as the setters.
    void movePosition(Vec3 p) { position_ = p, moved_ = true; }
    void moveRotation(Quat q) { rotation_ = q.normalized(), moved_ = true; }
    // Places the body without sweeping: nothing between the old and the new pose is met.
    void teleport(Vec3 p, Quat q) {
        position_ = previousPosition_ = p;
        rotation_ = previousRotation_ = q.normalized();
        moved_ = true;
    }

    Vec3 velocity() const { return velocity_; }
    void setVelocity(Vec3 v) { velocity_ = v; }
    Vec3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(Vec3 w) { angularVelocity_ = w; }

    float mass() const { return mass_; }
    void setMass(float m) { mass_ = m > 1e-6f ? m : 1e-6f; }
    float drag() const { return drag_; }
    void setDrag(float d) { drag_ = d; }
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d) { angularDrag_ = d; }
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on) { useGravity_ = on; }
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool on) { kinematic_ = on; }
    std::uint32_t constraints() const { return constraints_; }
    void setConstraints(std::uint32_t c) { constraints_ = c; }
    std::uint64_t userData() const { return userData_; }

    // Forces in world space; the relative forms take body-local vectors.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);

    Vec3 forward() const { return rotation_ * Vec3::forward(); }
    // Velocity of a world point moving with the body.
    Vec3 pointVelocity(Vec3 worldPoint) const;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    // What every step reads first (one or two cache lines), the rest after.
    bool alive_ = false;
    bool kinematic_ = false;
    bool stepped_ = false; // false until the body's first step: nothing to sweep from yet
    bool useGravity_ = true;
    bool moved_ = false; // placed by its owner since its colliders were last placed
    std::uint32_t generation_ = 0;
    Vec3 position_, previousPosition_;
    Quat rotation_, previousRotation_;
    Vec3 velocity_, angularVelocity_;
    Vec3 force_, torque_;
    Vec3 unitInertia_{0.1f, 0.1f, 0.1f}; // diagonal inertia per unit of mass, body frame
    Vec3 angularAcceleration_;
    float mass_ = 1;
    float drag_ = 0, angularDrag_ = 0.05f;
    std::uint32_t constraints_ = 0;
    std::uint64_t userData_ = 0;
};

// ------------------------------------------------------------------------------------------------
// 3. Query results and contact events
// ------------------------------------------------------------------------------------------------

struct RaycastHit {
    Vec3 point;  // on the surface of the collider hit
    Vec3 normal; // surface normal there, facing the caster
    float distance = 0;
    ColliderId collider;
    BodyId body; // invalid for a static collider
};

enum class ContactEventKind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

// One change of a pair, reported once after the step in which it happened. For collisions,
// `normal` points from b toward a and `impulse` is the total impulse the contact gave a in that
// step (b received the opposite). Exit events carry no contact data.
struct ContactEvent {
    ContactEventKind kind = ContactEventKind::TriggerEnter;
    ColliderId a, b;
    std::uint64_t userDataA = 0, userDataB = 0;
    Vec3 point;
    Vec3 normal;
    Vec3 impulse;
};

// ------------------------------------------------------------------------------------------------
// 4. PhysicsWorld
// ------------------------------------------------------------------------------------------------

// Trigger pairs need at least one body (kinematic counts); collision pairs need at least one
// dynamic body. Two colliders of the same body never meet. Layers meet when the layer matrix says
// so (all pairs by default); the matrix applies to triggers, collisions and nothing else.
class PhysicsWorld {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    const PhysicsSettings& settings() const;
    void setGravity(Vec3 g);

    // Asserts that the definition is sound (see bodyDefProblem); where asserts are off, a fault is
    // replaced by the nearest sound value (zero motion, the identity rotation, the least mass).
    BodyId createBody(const BodyDef& def);
    // Destroys the body and its colliders (their pairs end with exit events).
    void destroyBody(BodyId id);
    // nullptr once the body is destroyed.
    Body* body(BodyId id);
    const Body* body(BodyId id) const;

    // `body` invalid makes a static collider.
    ColliderId createCollider(BodyId body, const ColliderDef& def);
    void destroyCollider(ColliderId id);
    bool exists(ColliderId id) const;
    // The definition as last set; change it with updateCollider (shape, size, pose, layer, flags).
    const ColliderDef* collider(ColliderId id) const;
    void updateCollider(ColliderId id, const ColliderDef& def);
    BodyId bodyOf(ColliderId id) const;
    // A disabled collider takes part in nothing; its pairs end with exit events.
    void setColliderEnabled(ColliderId id, bool enabled);

    // Layer matrix, symmetric.
    void setLayersCollide(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;

    // Advances the simulation by dt seconds and records the contact events of the step.
    void step(float dt);
    // Events of the steps and removals since they were last taken, in a fixed order (steps in
    // sequence; within a step by pair). Removing a collider ends its pairs at once.
    const std::vector<ContactEvent>& events() const;
    // Hands the events over and clears them; call once after every step.
    std::vector<ContactEvent> takeEvents();

    // Queries see colliders where they are now (moves since the last step included). Shapes that
    // contain the start of a ray or cast are not reported.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = INFINITY,
                                      LayerMask mask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide) const;
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = INFINITY,
                                       LayerMask mask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide) const;
    // A sphere of `radius` moved from origin along direction; the first collider it touches.
    std::optional<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction,
                                         float maxDistance = INFINITY, LayerMask mask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide) const;
    // Colliders touching the sphere, in creation order.
    std::vector<ColliderId> overlapSphere(Vec3 center, float radius, LayerMask mask = kAllLayers,
                                          QueryTriggers triggers = QueryTriggers::Collide) const;

    // Hash of every body's pose and velocity, for determinism checks.
    std::uint64_t stateHash() const;
    std::size_t bodyCount() const;
    std::size_t colliderCount() const;
    // Changes whenever a body is made or destroyed: a Body* taken at the same count still holds.
    std::uint32_t bodiesVersion() const { return bodiesVersion_; }

private:
    std::unique_ptr<struct PhysicsWorldImpl> impl_;
    std::uint32_t bodiesVersion_ = 0;
};

// ------------------------------------------------------------------------------------------------
// 5. Components
// ------------------------------------------------------------------------------------------------

class PhysicsSystem;
class Registry;

// A simulated body on its object. While enabled on an active object it lives in the World's
// physics; the transform follows the body after every step, and a transform written by code (or a
// parent) moves the body before the next one. Designer fields are read before every step.
class Rigidbody final : public Component {
public:
    static void describe(TypeBuilder<Rigidbody>& t);
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    std::vector<Constraint> constraints; // frozen axes

    // Setters and forces given a non-finite value (a division by zero upstream) do nothing, as the
    // transform's setters keep their old value.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const; // radians per second
    void setAngularVelocity(Vec3 w);
    Vec3 position() const;
    Quat rotation() const;
    // Moves body and transform at once (no sweep from the old pose).
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    // Kinematic motion toward a target during the next step.
    void movePosition(Vec3 p);
    void moveRotation(Quat q);
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    // The simulated body, or nullptr while not in the physics (disabled, no PhysicsSystem).
    Body* body() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsSystem;
    PhysicsSystem* system_ = nullptr;
    BodyId bodyId_;
    std::uint64_t syncedVersion_ = 0;
    // Velocity kept for a body that does not exist yet (set before the first step).
    Vec3 pendingVelocity_, pendingAngularVelocity_;
    // The body as last looked up, while the world's bodies stay as they were then.
    mutable Body* knownBody_ = nullptr;
    mutable std::uint32_t knownBodies_ = ~0u;
};

// Base of the collider components. The shape's centre is in the object's local space and scales
// with its transform. The layer is the object's. Fields are written through their setters, which
// tell the physics that the collider must be looked at again before the next step.
class Collider : public Component, private TransformListener {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on) { isTrigger_ = on, fieldsChanged(); }
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c) { center_ = c, fieldsChanged(); }
    float friction() const { return friction_; }
    void setFriction(float f) { friction_ = f, fieldsChanged(); }
    float bounciness() const { return bounciness_; }
    void setBounciness(float b) { bounciness_ = b, fieldsChanged(); }

    // The body it moves with: the nearest Rigidbody on this object or above; nullptr if static.
    Rigidbody* attachedRigidbody() const { return attached_.get(); }
    ColliderId colliderId() const { return id_; }

    void onEnable() override;
    void onDisable() override;

protected:
    // The fields every collider has, for the data files of each kind.
    template <class T>
    static void describeCommon(TypeBuilder<T>& t);
    void fieldsChanged();
    // The shape in the object's local space, sizes multiplied by `scale`, position unset.
    virtual ColliderDef localShape(Vec3 scale) const = 0;
    // The shape's own fields (radius, size, height, direction) as four numbers, for the cheap test
    // of whether anything changed since the collider was placed.
    virtual Vec4 shapeFields() const = 0;

private:
    friend class PhysicsSystem;
    // With the frame shortcuts: the transform (or one above it) moved, or the layer changed; the
    // collider waits in its system's list to be looked at before the next step or query.
    void transformChanged() override;

    bool isTrigger_ = false;
    Vec3 center_;
    float friction_ = 0.6f;
    float bounciness_ = 0;
    PhysicsSystem* system_ = nullptr;
    ColliderId id_;
    Handle<Rigidbody> attached_;
    std::uint64_t syncedVersion_ = 0;
    ColliderDef synced_;
    // What the last placement was made from (the shape at the scale then, the fields, the centre):
    // an unmoved collider with the same inputs is not placed again.
    ColliderDef placedLocal_;
    Vec3 placedScale_;
    // The same inputs as the fields held them, compared without building a shape, bit for bit
    // (no padding; every step looks at every collider): a zero that changes its sign places the
    // collider again, where it was.
    struct Fields {
        Vec4 shape;
        Vec3 center;
        float friction = 0, bounciness = 0;
        std::int32_t layer = 0;
        std::uint32_t isTrigger = 0;
        bool operator==(const Fields& other) const { return std::memcmp(this, &other, sizeof(Fields)) == 0; }
    };
    static_assert(sizeof(Fields) == sizeof(Vec4) + sizeof(Vec3) + 4 * 4, "Fields must have no padding");
    Fields fields() const {
        return {shapeFields(), center_, friction_, bounciness_, gameObject().layer(), isTrigger_};
    }
    Fields placedFields_;
    // Where the object stood when the system last looked at the collider (frame shortcuts).
    std::uint64_t watchedVersion_ = 0; // 0: look again (transform versions start at 1)
    int watchedLayer_ = 0;
    bool onItsBody_ = false;  // on its body's own object, as last placed
    std::uint64_t order_ = 0; // when it joined the system: the list is worked in this order
};

class SphereCollider : public Collider {
public:
    static void describe(TypeBuilder<SphereCollider>& t);
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r, fieldsChanged(); }

protected:
    ColliderDef localShape(Vec3 scale) const override;
    Vec4 shapeFields() const override;

private:
    float radius_ = 0.5f;
};

class BoxCollider : public Collider {
public:
    static void describe(TypeBuilder<BoxCollider>& t);
    Vec3 size() const { return size_; }
    void setSize(Vec3 s) { size_ = s, fieldsChanged(); }

protected:
    ColliderDef localShape(Vec3 scale) const override;
    Vec4 shapeFields() const override;

private:
    Vec3 size_{1, 1, 1};
};

class CapsuleCollider : public Collider {
public:
    static void describe(TypeBuilder<CapsuleCollider>& t);
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r, fieldsChanged(); }
    float height() const { return height_; } // caps included
    void setHeight(float h) { height_ = h, fieldsChanged(); }
    int direction() const { return direction_; } // 0 = along x, 1 = y, 2 = z
    void setDirection(int d) { direction_ = d, fieldsChanged(); }

protected:
    ColliderDef localShape(Vec3 scale) const override;
    Vec4 shapeFields() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

// What onCollisionEnter receives: the other side of a new solid contact. `normal` points from the
// other collider toward this one; `impulse` is what the contact gave this object's body during the
// step (the other got the opposite).
struct Collision {
    Collider* collider = nullptr;   // the other collider
    Rigidbody* rigidbody = nullptr; // the other body; nullptr for a static collider
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vec3 point;
    Vec3 normal;
    Vec3 impulse;
    Vec3 relativeVelocity; // other's velocity minus this one's, after the step
};

// A query hit in component terms.
struct PhysicsHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

// Registers Rigidbody, SphereCollider, BoxCollider and CapsuleCollider with their fields, and the
// scene's "physics" block: { "gravity": [x, y, z], "ignoreLayerCollisions": [["A", "B"], ...] }
// (layers by name; every other pair collides).
void registerPhysicsTypes(Registry& registry);

// ------------------------------------------------------------------------------------------------
// 6. PhysicsSystem
// ------------------------------------------------------------------------------------------------

// Owned by the app, one per World. Constructing it adds it to the World's frame loop (its
// physicsStep runs after the onPhysicsStep hooks of every fixed step) and provides it as a service,
// so components find it with world.services().get<PhysicsSystem>().
//
// One fixed step: components are mirrored in (transforms moved by code, changed fields, new
// colliders), the world steps, transforms of dynamic bodies are written back, then every trigger
// and collision event goes to the enabled components of both objects (and of the objects of their
// bodies). A collider leaving the physics (disabled, object deactivated) ends its pairs: the other
// side gets its exit callback after the next step; a destroyed collider's partner gets none.
class PhysicsSystem final : public WorldSystem {
public:
    explicit PhysicsSystem(World& world, const PhysicsSettings& settings = {});
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    void physicsStep(float fixedDeltaTime) override;
    // The two halves of physicsStep, for callers that drive physics by hand.
    void step(float dt);
    void dispatchCallbacks();

    PhysicsWorld& physicsWorld() { return physics_; }
    World& world() { return world_; }
    void setGravity(Vec3 g) { physics_.setGravity(g); }
    Vec3 gravity() const { return physics_.settings().gravity; }
    // Layer matrix by index (0..31).
    void setLayersCollide(int a, int b, bool collide) { physics_.setLayersCollide(a, b, collide); }
    bool layersCollide(int a, int b) const { return physics_.layersCollide(a, b); }

    // Queries over the enabled colliders (see PhysicsWorld for the rules).
    std::optional<PhysicsHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = INFINITY,
                                      LayerMask mask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    std::vector<PhysicsHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = INFINITY,
                                       LayerMask mask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
    std::optional<PhysicsHit> sphereCast(Vec3 origin, float radius, Vec3 direction,
                                         float maxDistance = INFINITY, LayerMask mask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);

    // Used by the components.
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void add(Collider& collider);
    void remove(Collider& collider);
    // A collider's field was written: every collider's fields are compared at the next sync.
    void colliderFieldsChanged() { fieldsChanged_ = true; }
    // The component's body, or nullptr while it has none; with the frame shortcuts it is looked up
    // again only after bodies were made or destroyed.
    Body* bodyOf(const Rigidbody& rb) {
        if (!shortcuts_) return physics_.body(rb.bodyId_);
        if (rb.knownBodies_ != physics_.bodiesVersion()) {
            rb.knownBody_ = physics_.body(rb.bodyId_);
            rb.knownBodies_ = physics_.bodiesVersion();
        }
        return rb.knownBody_;
    }
    Collider* colliderOf(ColliderId id) const;

private:
    friend class Collider;
    void syncIn();
    void syncOut();
    void resolveAttachments();
    void placeCollider(Collider& c, bool fieldsUnchanged = false);
    // With the frame shortcuts: the colliders that moved (or all, after a field was written).
    void syncColliders();
    void syncCollider(Collider& c, bool fieldsWritten);
    // Puts the collider in the list to be looked at before the next step, once (frame shortcuts;
    // a collider in the list counts as told of a change).
    void queue(Collider& c);
    void unqueue(Collider& c);
    // Its transform told it of a change: it is not in the list yet.
    void colliderMoved(Collider& c) { queued_.push_back(&c); }
    std::optional<PhysicsHit> toHit(const std::optional<RaycastHit>& hit) const;

    World& world_;
    PhysicsWorld physics_;
    std::vector<Handle<Rigidbody>> bodies_;
    std::vector<Handle<Collider>> colliders_; // in the order they joined
    // With the frame shortcuts: colliders whose transform moved or that joined or changed since
    // the last sync; every other collider is placed already.
    std::vector<Collider*> queued_;
    std::uint64_t nextOrder_ = 1;
    std::vector<ContactEvent> pending_;
    bool attachmentsDirty_ = false;
    bool fieldsChanged_ = false;
    bool shortcuts_; // WorldConfig::frameShortcuts: placement skips what did not change
};

} // namespace sw
