// PhysicsSystem: mirrors the physics components of one World into a PhysicsWorld, steps it and
// delivers the callbacks.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics/physics.h"

namespace sw {
namespace {

// Joins the two halves of an id into one 64-bit value, the index in the high half and the
// generation in the low: index 3 with generation 2 gives 0x0000000300000002. Bodies, colliders and
// contact events carry it as userData, and unpackId has to split it the same way, or colliderOf
// and dispatchCallbacks would look up the wrong object.
std::uint64_t packId(ObjectId id) {
    return (std::uint64_t(id.index) << 32) | id.generation;
}

ObjectId unpackId(std::uint64_t v) {
    return {std::uint32_t(v >> 32), std::uint32_t(v & 0xffffffffu)};
}

// Joins the flags with a bitwise or, so a flag listed twice changes nothing and an empty list
// gives 0, which freezes no axis.
std::uint32_t constraintBits(const std::vector<Constraint>& list) {
    std::uint32_t bits = 0;
    for (const Constraint c : list)
        bits |= std::uint32_t(c);
    return bits;
}

// The tolerance is per axis, so rounding in the world-to-body conversion of placeCollider does not
// count as a move. A difference of 0.00002 on a single axis is already enough for false.
bool near(Vec3 a, Vec3 b) {
    return std::fabs(a.x - b.x) <= 1e-5f && std::fabs(a.y - b.y) <= 1e-5f && std::fabs(a.z - b.z) <= 1e-5f;
}

// The absolute value treats q and -q as equal, since both describe the same rotation. Both
// arguments need unit length for the threshold to mean an angle.
bool near(Quat a, Quat b) {
    return std::fabs(Quat::dot(a, b)) >= 1 - 1e-7f;
}

// Whether two definitions describe the same collider (poses up to rounding).
bool sameDef(const ColliderDef& a, const ColliderDef& b) {
    // Shape, sizes, flags and userData are compared exactly, and the poses loosely. placeCollider
    // relies on this to skip updateCollider, which would rebuild the shape, the body's inertia and
    // the grid entry for nothing.
    return a.shape == b.shape && a.radius == b.radius && a.halfExtents == b.halfExtents &&
           a.height == b.height && a.isTrigger == b.isTrigger && a.layer == b.layer &&
           a.friction == b.friction && a.bounciness == b.bounciness && a.userData == b.userData &&
           near(a.position, b.position) && near(a.rotation, b.rotation);
}

// Every enabled component of the object, taken before any is called (a callback may add or
// remove components).
std::vector<Handle<Component>> receiversOf(GameObject& object) {
    // The enabled state is not tested here but in deliver, just before the call, so a component
    // that an earlier receiver disabled is passed over. Handles are kept instead of pointers
    // because a component may be gone by its turn.
    std::vector<Handle<Component>> out;
    for (const auto& c : object.components())
        out.emplace_back(c.get());
    return out;
}

// Calls the components of the collider's own object first, then those of its body's object. A
// collider on a child of the object with the Rigidbody thus reports to the child and then to that
// object. When both sit on one object the second list is left out, or its components would be
// called twice.
template <class Fn>
void deliver(Collider& receiver, Fn&& call) {
    std::vector<Handle<Component>> list = receiversOf(receiver.gameObject());
    Rigidbody* rb = receiver.attachedRigidbody();
    if (rb && &rb->gameObject() != &receiver.gameObject()) {
        std::vector<Handle<Component>> more = receiversOf(rb->gameObject());
        list.insert(list.end(), more.begin(), more.end());
    }
    // Both lists are complete before the first call, so a component added by a callback hears
    // nothing of this event. From here on neither `receiver` nor `rb` is used, because a callback
    // may destroy them.
    for (const Handle<Component>& h : list) {
        Component* c = h.get();
        if (c && c->isActiveAndEnabled()) call(*c);
    }
}

} // namespace

// The system registers with the world twice: as a system to be run, and as a service to be looked
// up by type. shortcuts_ is taken from the world here and selects, in the methods below, between
// the queue of changed colliders and a walk over the whole list.
PhysicsSystem::PhysicsSystem(World& world, const PhysicsSettings& settings)
    : world_(world), physics_(settings), shortcuts_(world.frameShortcuts()) {
    world_.addSystem(*this);
    world_.services().provide<PhysicsSystem>(*this);
}

// Components can outlive the system, so their back pointers and ids are cleared here. The bodies
// and colliders inside physics_ are not destroyed one by one; they go with it.
PhysicsSystem::~PhysicsSystem() {
    for (const Handle<Rigidbody>& h : bodies_)
        if (Rigidbody* rb = h.get()) rb->system_ = nullptr, rb->bodyId_ = {};
    // The mark on a collider says that it is in queued_. It has to be cleared before the list
    // disappears, or a later system's queue() would take the collider for one already listed.
    for (Collider* c : queued_)
        c->caughtUp();
    for (const Handle<Collider>& h : colliders_)
        if (Collider* c = h.get()) {
            // add() registers the listener just when shortcuts are on, so there may be none to
            // remove.
            if (c->linkedToTransform()) c->transform().removeListener(*c);
            c->system_ = nullptr, c->id_ = {};
        }
    // Another PhysicsSystem may have been provided in the meantime, and its registration must
    // stay.
    if (world_.services().get<PhysicsSystem>() == this) world_.services().withdraw<PhysicsSystem>();
    world_.removeSystem(*this);
}

// Callbacks wait until syncOut has written the new poses. They therefore see transforms as the
// step left them, and may create or destroy objects without disturbing a step in progress.
void PhysicsSystem::physicsStep(float fixedDeltaTime) {
    step(fixedDeltaTime);
    dispatchCallbacks();
}

void PhysicsSystem::step(float dt) {
    syncIn();
    physics_.step(dt);
    syncOut();
}

// ------------------------------------------------------------------------------------------------
// Registration

void PhysicsSystem::add(Rigidbody& body) {
    // Nothing is created in the physics world yet. The next syncIn creates the body with the
    // pending velocities, and the dirty flag then makes resolveAttachments give it the colliders
    // that belong to it.
    body.system_ = this;
    bodies_.emplace_back(&body);
    attachmentsDirty_ = true;
}

void PhysicsSystem::remove(Rigidbody& body) {
    // Also drops handles whose component no longer exists.
    std::erase_if(bodies_, [&](const Handle<Rigidbody>& h) { return h.get() == &body || !h.get(); });
    // Its colliders leave with it and find their new owner at the next sync.
    for (const Handle<Collider>& h : colliders_) {
        Collider* c = h.get();
        if (!c || c->attached_.get() != &body) continue;
        // destroyBody would take these colliders along too, but their components would keep stale
        // ids. Destroying them one by one lets each id be cleared with its collider.
        physics_.destroyCollider(c->id_);
        c->id_ = {};
        c->attached_.reset();
        // Zero stands for a collider not looked at since it was added or lost its owner.
        // syncCollider then does not treat its fields as unchanged.
        c->watchedVersion_ = 0;
        if (shortcuts_) queue(*c);
    }
    physics_.destroyBody(body.bodyId_);
    body.bodyId_ = {};
    // Cleared so that a body added again later does not start with a speed left from before.
    body.pendingVelocity_ = body.pendingAngularVelocity_ = Vec3::zero();
    body.system_ = nullptr;
    attachmentsDirty_ = true;
}

void PhysicsSystem::add(Collider& collider) {
    collider.system_ = this;
    colliders_.emplace_back(&collider);
    attachmentsDirty_ = true;
    // Without shortcuts syncIn walks the whole list of colliders, so the order number, the
    // listener and the queue are not needed.
    if (!shortcuts_) return;
    collider.watchedVersion_ = 0;
    collider.watchedLayer_ = 0;
    collider.onItsBody_ = false;
    // The order of joining is kept because syncColliders sorts by it. New colliders are then
    // created in the same order as by the full walk, and so get the same indices in the physics
    // world, on which pair keys and the order of results depend.
    collider.order_ = nextOrder_++;
    // A mark left from earlier would make queue() below return without listing the collider.
    collider.caughtUp();
    collider.transform().addListener(collider);
    queue(collider);
}

void PhysicsSystem::remove(Collider& collider) {
    std::erase_if(colliders_, [&](const Handle<Collider>& h) {
        const Collider* c = h.get();
        return c == &collider || !c;
    });
    // queued_ holds plain pointers, so a collider must leave it before it can be destroyed.
    unqueue(collider);
    if (collider.linkedToTransform()) collider.transform().removeListener(collider);
    physics_.destroyCollider(collider.id_);
    collider.id_ = {};
    collider.attached_.reset();
    collider.system_ = nullptr;
}

// The mark stands for membership in queued_. A collider that changes several times before the next
// sync is listed once, without a search through the list.
void PhysicsSystem::queue(Collider& c) {
    if (c.toldOfChange()) return;
    c.markTold();
    queued_.push_back(&c);
}

// The mark also spares the linear erase for a collider that is not listed.
void PhysicsSystem::unqueue(Collider& c) {
    if (!c.toldOfChange()) return;
    c.caughtUp();
    std::erase(queued_, &c);
}

// Gives null when the physics collider no longer exists, when its object is gone, or when the
// object found is not a Collider. Callers must expect that.
Collider* PhysicsSystem::colliderOf(ColliderId id) const {
    const ColliderDef* def = physics_.collider(id);
    if (!def) return nullptr;
    return dynamic_cast<Collider*>(world_.objects().get(unpackId(def->userData)));
}

// ------------------------------------------------------------------------------------------------
// Mirroring

void PhysicsSystem::resolveAttachments() {
    // Finds the owner of each collider and drops the mirrored collider where the owner changed;
    // placeCollider creates it again later. It has to run after syncIn has created the bodies,
    // since a Rigidbody without a valid body id is passed over.
    attachmentsDirty_ = false;
    for (const Handle<Collider>& h : colliders_) {
        Collider* c = h.get();
        if (!c) continue;
        Rigidbody* owner = nullptr;
        // The search starts at the collider's own object and climbs, so the nearest body wins.
        // With bodies on both parent and grandparent, the parent's is taken.
        for (Transform* t = &c->transform(); t && !owner; t = t->parent())
            for (Rigidbody* rb : t->gameObject().getComponents<Rigidbody>())
                if (rb->system_ == this && rb->bodyId_.valid()) {
                    owner = rb;
                    break;
                }
        // An unchanged owner keeps the existing collider, and with it the pairs it is part of.
        if (owner == c->attached_.get() && c->id_.valid()) continue;
        // updateCollider cannot move a collider to another body, so the old one is destroyed. That
        // ends its pairs with exit events, and the new one enters afresh.
        physics_.destroyCollider(c->id_);
        c->id_ = {};
        c->attached_.reset(owner);
        c->watchedVersion_ = 0;
        if (shortcuts_) queue(*c);
    }
}

namespace {

// The collider's own inputs to its placement: its shape at `scale`, its fields and its centre.
ColliderDef placementInputs(const ColliderDef& shape, const Collider& c) {
    // The position here is the local centre, not the final offset, so two results differ only
    // through the collider's own fields and its scaled shape, not through a move. The layer is
    // clamped into range: -1 becomes 0.
    ColliderDef d = shape;
    d.position = c.center();
    d.isTrigger = c.isTrigger();
    d.layer = clamp(c.gameObject().layer(), 0, kLayerCount - 1);
    d.friction = c.friction();
    d.bounciness = c.bounciness();
    return d;
}

// Compares exactly, unlike sameDef: these inputs come straight from fields and the same scale, so
// unchanged ones give equal values. userData is not compared.
bool sameInputs(const ColliderDef& a, const ColliderDef& b) {
    return a.shape == b.shape && a.radius == b.radius && a.halfExtents == b.halfExtents &&
           a.height == b.height && a.rotation == b.rotation && a.position == b.position &&
           a.isTrigger == b.isTrigger && a.layer == b.layer && a.friction == b.friction &&
           a.bounciness == b.bounciness;
}

} // namespace

// Creates or updates the mirrored collider for the current transform. The first part returns early
// when nothing relevant changed; the rest builds the definition, relative to the owning body or in
// world space without one. A caller that passes fieldsUnchanged vouches for the fields and saves
// their comparison.
void PhysicsSystem::placeCollider(Collider& c, bool fieldsUnchanged) {
    Transform& t = c.transform();
    if (shortcuts_ && c.id_.valid() && (fieldsUnchanged || c.fields() == c.placedFields_)) {
        // Placed already and its fields the same: an unmoved collider (static scenery, every step)
        // stays where it is, and one on its body's own object moves with the body in the physics
        // world, so only a change of scale places it again. The body is looked up only for a
        // collider that moved.
        if (c.syncedVersion_ == t.version()) return;
        if (const Rigidbody* owner = c.attached_.get(); owner && &owner->transform() == &t) {
            const Vec3 lossy = t.lossyScale();
            if (Vec3{std::fabs(lossy.x), std::fabs(lossy.y), std::fabs(lossy.z)} == c.placedScale_) {
                c.syncedVersion_ = t.version();
                return;
            }
        }
    } else if (!shortcuts_ && c.syncedVersion_ == t.version() && c.id_.valid() &&
               sameInputs(placementInputs(c.localShape(c.placedScale_), c), c.placedLocal_) &&
               physics_.exists(c.id_)) {
        // Unmoved (its transform and everything above it) with the same fields: nothing to place.
        return;
    }
    Rigidbody* rb = c.attached_.get();
    // What is remembered from here on (fields, scale, local inputs) is what the early returns
    // above compare with next time, so it must be stored on every path that places the collider.
    c.placedFields_ = c.fields();
    const Vec3 lossy = t.lossyScale();
    // Sizes use the absolute scale, while the centre keeps its sign. With a scale of (-2, 1, 1) a
    // box is as large as with (2, 1, 1), but a centre at x = 1 moves to x = -2.
    const Vec3 scale{std::fabs(lossy.x), std::fabs(lossy.y), std::fabs(lossy.z)};
    ColliderDef d = c.localShape(scale);
    c.placedScale_ = scale;
    c.placedLocal_ = placementInputs(d, c);
    d.isTrigger = c.isTrigger();
    d.layer = c.placedLocal_.layer;
    d.friction = c.friction();
    d.bounciness = c.bounciness();
    d.userData = packId(c.id());
    const Quat shapeRotation = d.rotation;
    if (rb && &rb->transform() == &t) {
        // On the body's own object: the offset is exact, whatever the body's pose.
        d.position = Vec3::scale(c.center(), lossy);
    } else {
        const Vec3 worldCenter = t.transformPoint(c.center());
        const Quat worldRotation = t.rotation() * shapeRotation;
        if (rb) {
            // Takes the world pose into the body's frame, which is what a collider with a body is
            // defined in. For an unrotated body at (5, 0, 0), a centre at world (6, 2, 0) becomes
            // the offset (1, 2, 0).
            const Quat inverse = rb->transform().rotation().inverse();
            d.position = inverse * (worldCenter - rb->transform().position());
            d.rotation = inverse * worldRotation;
        } else {
            // PhysicsWorld places a collider without a body relative to the origin, so its
            // definition is its world pose.
            d.position = worldCenter;
            d.rotation = worldRotation;
        }
    }
    // A valid id is not proof enough: PhysicsWorld destroys colliders together with their body.
    if (!c.id_.valid() || !physics_.exists(c.id_)) {
        c.id_ = physics_.createCollider(rb ? rb->bodyId_ : BodyId{}, d);
        c.synced_ = d;
    } else if (!sameDef(d, c.synced_)) {
        // synced_ keeps the definition last sent, not the last one computed. Tiny moves that
        // sameDef ignores therefore add up against it and are sent once they pass the tolerance.
        physics_.updateCollider(c.id_, d);
        c.synced_ = d;
    }
    // Stored even when nothing was sent, so that the next call can return early.
    c.syncedVersion_ = t.version();
}

// Runs before a step and before each query, so both see what code wrote since. The order matters:
// bodies are created first, then colliders find their owners among them, then colliders are placed
// relative to those owners.
void PhysicsSystem::syncIn() {
    for (const Handle<Rigidbody>& h : bodies_) {
        Rigidbody* rb = h.get();
        if (!rb) continue;
        Transform& t = rb->transform();
        Body* b = bodyOf(*rb);
        if (!b) {
            BodyDef def;
            def.position = t.position();
            def.rotation = t.rotation();
            def.velocity = rb->pendingVelocity_;
            def.angularVelocity = rb->pendingAngularVelocity_;
            def.mass = rb->mass > 1e-6f ? rb->mass : 1e-6f; // designer data: the least mass, as setMass

            def.userData = packId(rb->id());
            rb->bodyId_ = physics_.createBody(def);
            // Without this the check below would take the pose the body was just created with for
            // a later write.
            rb->syncedVersion_ = t.version();
            // The new body may be a nearer owner for colliders that were resolved before it
            // existed.
            attachmentsDirty_ = true;
            b = bodyOf(*rb);
        }
        b->setMass(rb->mass);
        b->setDrag(rb->drag);
        b->setAngularDrag(rb->angularDrag);
        b->setUseGravity(rb->useGravity);
        b->setKinematic(rb->isKinematic);
        b->setConstraints(constraintBits(rb->constraints));
        // syncOut stores the version after its own writes, so a difference here comes from a write
        // elsewhere, to this transform or to something above it.
        if (t.version() != rb->syncedVersion_) {
            // Written by code since the last step: the body follows, sweeping from where it was.
            b->setPosition(t.position());
            b->setRotation(t.rotation());
            rb->syncedVersion_ = t.version();
        }
    }
    if (attachmentsDirty_) resolveAttachments();
    if (!shortcuts_) {
        for (const Handle<Collider>& h : colliders_)
            if (Collider* c = h.get()) placeCollider(*c); // fields or pose may have changed
        return;
    }
    syncColliders();
}

// Most colliders (static scenery) neither moved nor changed: only those their transforms or
// layers queued are looked at, in the order they joined, as a walk over every collider would
// meet them. After a field was written, every collider's fields are compared.
void PhysicsSystem::syncColliders() {
    // Reads the flag and clears it in one go. The full walk covers whatever was queued, so the
    // queue is emptied, and the marks are cleared with it so that queue() accepts those colliders
    // again.
    if (std::exchange(fieldsChanged_, false)) {
        for (Collider* c : queued_)
            c->caughtUp();
        queued_.clear();
        for (const Handle<Collider>& h : colliders_)
            if (Collider* c = h.get()) syncCollider(*c, true);
        return;
    }
    if (queued_.empty()) return;
    std::sort(queued_.begin(), queued_.end(),
              [](const Collider* a, const Collider* b) { return a->order_ < b->order_; });
    // Placing moves no transform, so nothing joins the list while it is worked.
    for (Collider* c : queued_) {
        c->caughtUp();
        syncCollider(*c, false);
    }
    queued_.clear();
}

// A collider whose transform version and layer are as when it was last looked at (and no field
// written anywhere) is placed already.
void PhysicsSystem::syncCollider(Collider& c, bool fieldsWritten) {
    Transform& t = c.transform();
    const std::uint64_t version = t.version();
    const int layer = c.gameObject().layer();
    if (version == c.watchedVersion_ && layer == c.watchedLayer_ && !fieldsWritten) return;
    // A version of 0 (just added, or given a new owner) or a new layer makes placeCollider compare
    // the fields itself.
    const bool fieldsUnchanged = !fieldsWritten && c.watchedVersion_ != 0 && layer == c.watchedLayer_;
    if (fieldsUnchanged && c.onItsBody_ && c.id_.valid()) {
        // Moving with its body, which carries it in the physics world: only a new scale places it
        // again.
        const Vec3 lossy = t.lossyScale();
        if (Vec3{std::fabs(lossy.x), std::fabs(lossy.y), std::fabs(lossy.z)} == c.placedScale_) {
            // Both versions advance, so that neither this method nor placeCollider sees the same
            // move again.
            c.syncedVersion_ = c.watchedVersion_ = version;
            return;
        }
    }
    if (!(c.id_.valid() && c.syncedVersion_ == version && (fieldsUnchanged || c.fields() == c.placedFields_)))
        placeCollider(c, fieldsUnchanged);
    c.watchedVersion_ = version;
    c.watchedLayer_ = layer;
    const Rigidbody* owner = c.attached_.get();
    // Kept for the shortcut above. When the owner changes, watchedVersion_ is set to 0, which
    // switches that shortcut off until this value has been worked out again.
    c.onItsBody_ = owner && &owner->transform() == &t;
}

// Writes the simulated poses back to the transforms. Kinematic bodies are left out because their
// pose flows the other way, from transform to body.
void PhysicsSystem::syncOut() {
    for (const Handle<Rigidbody>& h : bodies_) {
        Rigidbody* rb = h.get();
        if (!rb) continue;
        const Body* b = bodyOf(*rb);
        if (!b || b->isKinematic()) continue;
        Transform& t = rb->transform();
        if (shortcuts_) {
            // The rotation is read before the move, while the transform's world pose is still
            // cached: writing the position clears the cache, the rotation it would rebuild is the
            // same.
            const bool turned = t.rotation() != b->rotation();
            // Equal values are not written, so a body at rest keeps its transform version and its
            // colliders need no new placement.
            const bool moved = t.position() != b->position();
            if (moved && turned)
                t.setPositionAndRotation(b->position(), b->rotation());
            else if (moved)
                t.setPosition(b->position());
            else if (turned)
                t.setRotation(b->rotation());
        } else {
            if (t.position() != b->position()) t.setPosition(b->position());
            if (t.rotation() != b->rotation()) t.setRotation(b->rotation());
        }
        // Taken after the writes above, or the next syncIn would mistake them for a move made by
        // code.
        rb->syncedVersion_ = t.version();
    }
}

// ------------------------------------------------------------------------------------------------
// Callbacks

void PhysicsSystem::dispatchCallbacks() {
    // The events are moved out before the first callback. Destroying a collider inside a callback
    // records new exit events, and these wait for the next dispatch instead of changing the list
    // being walked.
    const std::vector<ContactEvent> events = physics_.takeEvents();
    for (const ContactEvent& e : events) {
        // Looked up per event: an earlier callback may have destroyed either side.
        Collider* a = dynamic_cast<Collider*>(world_.objects().get(unpackId(e.userDataA)));
        Collider* b = dynamic_cast<Collider*>(world_.objects().get(unpackId(e.userDataB)));
        // With one side gone the event is dropped for the other side as well.
        if (!a || !b) continue;
        const Handle<Collider> ha(a), hb(b);
        switch (e.kind) {
        case ContactEventKind::TriggerEnter:
            deliver(*a, [&](Component& c) {
                // The other side is looked up again for each receiver, so once a callback has
                // destroyed it the remaining receivers are not called.
                if (Collider* other = hb.get()) c.onTriggerEnter(*other);
            });
            deliver(*b, [&](Component& c) {
                if (Collider* other = ha.get()) c.onTriggerEnter(*other);
            });
            break;
        case ContactEventKind::TriggerExit:
            if (ha.get() && hb.get())
                deliver(*a, [&](Component& c) {
                    if (Collider* other = hb.get()) c.onTriggerExit(*other);
                });
            if (ha.get() && hb.get())
                deliver(*b, [&](Component& c) {
                    if (Collider* other = ha.get()) c.onTriggerExit(*other);
                });
            break;
        case ContactEventKind::CollisionEnter: {
            auto velocityOf = [](Collider* c) {
                Rigidbody* rb = c ? c->attachedRigidbody() : nullptr;
                return rb ? rb->velocity() : Vec3::zero();
            };
            // Builds the Collision as `self` sees it and delivers it to self's receivers. Handles
            // are passed in because the first of the two sends may destroy either collider.
            auto send = [&](const Handle<Collider>& self, const Handle<Collider>& other, Vec3 normal,
                            Vec3 impulse) {
                Collider* s = self.get();
                Collider* o = other.get();
                if (!s || !o) return;
                Collision collision;
                collision.collider = o;
                collision.rigidbody = o->attachedRigidbody();
                collision.gameObject = &o->gameObject();
                collision.transform = &o->transform();
                collision.point = e.point;
                collision.normal = normal;
                collision.impulse = impulse;
                // The other side's velocity minus one's own: falling at (0, -5, 0) onto something
                // at rest gives (0, 5, 0). A side without a Rigidbody counts as zero.
                collision.relativeVelocity = velocityOf(o) - velocityOf(s);
                deliver(*s, [&](Component& c) { c.onCollisionEnter(collision); });
            };
            send(ha, hb, e.normal, e.impulse);
            // The second side gets the normal and the impulse reversed, so each side reads them
            // from its own point of view.
            send(hb, ha, -e.normal, -e.impulse);
            break;
        }
        case ContactEventKind::CollisionExit:
            break;
        }
    }
}

// ------------------------------------------------------------------------------------------------
// Queries

std::optional<PhysicsHit> PhysicsSystem::toHit(const std::optional<RaycastHit>& hit) const {
    // Turns a hit on a physics collider into one on its component. A hit whose component cannot be
    // found counts as no hit.
    if (!hit) return std::nullopt;
    Collider* c = colliderOf(hit->collider);
    if (!c) return std::nullopt;
    return PhysicsHit{c, c->attachedRigidbody(), &c->transform(), hit->point, hit->normal, hit->distance};
}

// Syncing first lets a ray cast between steps meet objects that code has just moved or added.
std::optional<PhysicsHit> PhysicsSystem::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                 LayerMask mask, QueryTriggers triggers) {
    syncIn();
    return toHit(physics_.raycast(origin, direction, maxDistance, mask, triggers));
}

// Keeps the order of PhysicsWorld::raycastAll, nearest first, and leaves out hits without a
// component.
std::vector<PhysicsHit> PhysicsSystem::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                  LayerMask mask, QueryTriggers triggers) {
    syncIn();
    std::vector<PhysicsHit> out;
    for (const RaycastHit& h : physics_.raycastAll(origin, direction, maxDistance, mask, triggers))
        if (std::optional<PhysicsHit> hit = toHit(h)) out.push_back(*hit);
    return out;
}

std::optional<PhysicsHit> PhysicsSystem::sphereCast(Vec3 origin, float radius, Vec3 direction,
                                                    float maxDistance, LayerMask mask,
                                                    QueryTriggers triggers) {
    syncIn();
    return toHit(physics_.sphereCast(origin, radius, direction, maxDistance, mask, triggers));
}

// The results keep the order of the physics world's collider indices, not of their distance.
std::vector<Collider*> PhysicsSystem::overlapSphere(Vec3 center, float radius, LayerMask mask,
                                                    QueryTriggers triggers) {
    syncIn();
    std::vector<Collider*> out;
    for (const ColliderId id : physics_.overlapSphere(center, radius, mask, triggers))
        if (Collider* c = colliderOf(id)) out.push_back(c);
    return out;
}

} // namespace sw
