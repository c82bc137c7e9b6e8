/*
 * Ties rigidbody and collider components to the physics system. Enabling a component adds it to
 * the world's PhysicsSystem service if there is one, and disabling removes it through system_.
 * Rigidbody calls go to the Body held for the component; until there is one, velocities gather in
 * pending fields and poses go to the transform. Colliders pass transform and field changes on to
 * the system, and build a ColliderDef from their own fields and a given scale. The describe
 * functions bind fields to the names used in data files.
 */
#include <algorithm>

#include "engine/data/registry.h"
#include "engine/physics/physics.h"

namespace sw {

// ------------------------------------------------------------------------------------------------
// Rigidbody

void Rigidbody::onEnable() {
    if (PhysicsSystem* system = world().services().get<PhysicsSystem>()) system->add(*this);
}

void Rigidbody::onDisable() {
    if (system_) system_->remove(*this);
}

// Null while no system holds this component, so callers test the result and fall back to the
// pending fields or the transform.
Body* Rigidbody::body() const {
    return system_ ? system_->bodyOf(*this) : nullptr;
}

Vec3 Rigidbody::velocity() const {
    const Body* b = body();
    return b ? b->velocity() : pendingVelocity_;
}

// A vector that is not finite is ignored and the old velocity stays.
void Rigidbody::setVelocity(Vec3 v) {
    if (!v.isFinite()) return;
    if (Body* b = body())
        b->setVelocity(v);
    else
        pendingVelocity_ = v;
}

Vec3 Rigidbody::angularVelocity() const {
    const Body* b = body();
    return b ? b->angularVelocity() : pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (!w.isFinite()) return;
    if (Body* b = body())
        b->setAngularVelocity(w);
    else
        pendingAngularVelocity_ = w;
}

Vec3 Rigidbody::position() const {
    const Body* b = body();
    return b ? b->position() : transform().position();
}

Quat Rigidbody::rotation() const {
    const Body* b = body();
    return b ? b->rotation() : transform().rotation();
}

void Rigidbody::setPosition(Vec3 p) {
    transform().setPosition(p);
    if (Body* b = body()) {
        // The position is read back from the transform, so both hold the same value; the rotation
        // is the body's own.
        b->teleport(transform().position(), b->rotation());
        // Taken after the transform write, so it stands for the pose just given to the body.
        syncedVersion_ = transform().version();
    }
}

void Rigidbody::setRotation(Quat q) {
    transform().setRotation(q);
    if (Body* b = body()) {
        b->teleport(b->position(), transform().rotation());
        syncedVersion_ = transform().version();
    }
}

// Unlike setPosition, this leaves the transform alone when there is a body and hands the target to
// the body only.
void Rigidbody::movePosition(Vec3 p) {
    if (!p.isFinite()) return;
    if (Body* b = body())
        b->movePosition(p);
    else
        transform().setPosition(p);
}

void Rigidbody::moveRotation(Quat q) {
    if (!q.isFinite()) return;
    if (Body* b = body())
        b->moveRotation(q);
    else
        transform().setRotation(q);
}

// Forces before the body exists (the first frame of a new object) are kept as velocity changes
// only for the at-once modes; continuous forces need a step to act in.
void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (!force.isFinite()) return;
    if (Body* b = body()) {
        b->addForce(force, mode);
    } else if (!isKinematic && mode == ForceMode::Impulse) {
        // An impulse of 10 on a mass of 2 adds 5 to the velocity. The floor on mass keeps a zero
        // from dividing.
        pendingVelocity_ += force / std::max(mass, 1e-6f);
    } else if (!isKinematic && mode == ForceMode::VelocityChange) {
        pendingVelocity_ += force;
    }
}

void Rigidbody::addRelativeForce(Vec3 force, ForceMode mode) {
    addForce(rotation() * force, mode);
}

// Without a body only VelocityChange is kept: turning an impulse into spin takes the inertia,
// which mass alone does not give.
void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (!torque.isFinite()) return;
    if (Body* b = body())
        b->addTorque(torque, mode);
    else if (!isKinematic && mode == ForceMode::VelocityChange)
        pendingAngularVelocity_ += torque;
}

void Rigidbody::addRelativeTorque(Vec3 torque, ForceMode mode) {
    addTorque(rotation() * torque, mode);
}

// Without a body the point is dropped and the force acts as a plain addForce, adding no spin.
void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    if (!force.isFinite() || !worldPoint.isFinite()) return;
    if (Body* b = body())
        b->addForceAtPosition(force, worldPoint, mode);
    else
        addForce(force, mode);
}

// ------------------------------------------------------------------------------------------------
// Colliders

void Collider::onEnable() {
    if (PhysicsSystem* system = world().services().get<PhysicsSystem>()) system->add(*this);
}

void Collider::onDisable() {
    if (system_) system_->remove(*this);
}

Collider::~Collider() {
    // Normally it left its system in its onDisable; one destroyed without it must not stay in the
    // system's list or on its transform.
    if (system_) system_->unqueue(*this);
    // A listener left behind would have the transform call into a destroyed collider.
    if (linkedToTransform()) transform().removeListener(*this);
}

void Collider::transformChanged() {
    if (system_) system_->colliderMoved(*this);
}

void Collider::fieldsChanged() {
    if (system_) system_->colliderFieldsChanged();
}

Vec4 SphereCollider::shapeFields() const {
    return {radius_, 0, 0, 0};
}

Vec4 BoxCollider::shapeFields() const {
    return {size_, 0};
}

Vec4 CapsuleCollider::shapeFields() const {
    return {radius_, height_, float(direction_), 0};
}

// A sphere cannot stretch, so the largest scale wins: radius 0.5 under scale (1, 3, 2) gives 1.5.
ColliderDef SphereCollider::localShape(Vec3 scale) const {
    ColliderDef d;
    d.shape = ShapeType::Sphere;
    d.radius = radius_ * std::max({scale.x, scale.y, scale.z});
    return d;
}

ColliderDef BoxCollider::localShape(Vec3 scale) const {
    ColliderDef d;
    d.shape = ShapeType::Box;
    // Size (2, 4, 6) under scale (1, 0.5, 2) becomes (2, 2, 12), so the half extents are (1, 1,
    // 6).
    d.halfExtents = Vec3::scale(size_, scale) * 0.5f;
    return d;
}

// Height scales along the capsule's own axis and radius by the larger of the other two scales.
// With direction 0, radius 0.5, height 2 and scale (3, 1, 2), the radius is 1 and the height 6.
ColliderDef CapsuleCollider::localShape(Vec3 scale) const {
    ColliderDef d;
    d.shape = ShapeType::Capsule;
    // The core capsule runs along its local y; other directions turn it there.
    switch (direction_) {
    case 0:
        // A quarter turn about z lays local y along x; both ends are alike, so the sign of the
        // turn does not matter.
        d.rotation = Quat::euler(0, 0, 90);
        d.radius = radius_ * std::max(scale.y, scale.z);
        d.height = height_ * scale.x;
        break;
    case 2:
        d.rotation = Quat::euler(90, 0, 0);
        d.radius = radius_ * std::max(scale.x, scale.y);
        d.height = height_ * scale.z;
        break;
    default:
        // Any direction other than 0 or 2 lands here and stands along y, with no turn needed.
        d.radius = radius_ * std::max(scale.x, scale.z);
        d.height = height_ * scale.y;
        break;
    }
    return d;
}

// ---------------------------------------------------------------------------------------------
// Fields for the data files

void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("constraints", &Rigidbody::constraints);
}

// Data files are read before a collider joins the physics, which then places it afresh.
template <class T>
void Collider::describeCommon(TypeBuilder<T>& t) {
    // A template, so each collider type can add these shared fields to its own builder.
    t.field("isTrigger", &Collider::isTrigger_)
        .field("center", &Collider::center_)
        .field("friction", &Collider::friction_)
        .field("bounciness", &Collider::bounciness_);
}

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
    t.field("radius", &SphereCollider::radius_);
    describeCommon(t);
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    t.field("size", &BoxCollider::size_);
    describeCommon(t);
}

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
    t.field("radius", &CapsuleCollider::radius_)
        .field("height", &CapsuleCollider::height_)
        .field("direction", &CapsuleCollider::direction_);
    describeCommon(t);
}

} // namespace sw
