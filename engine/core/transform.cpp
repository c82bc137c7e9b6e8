#include "engine/core/transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace sw {
namespace {

// A quaternion whose squared length is exactly 1 is its own normalized form (each part divided by
// a length of 1 is itself) and its conjugate is its inverse: the same bits without the square
// root and the divisions. Most rotations written are such (taken from other transforms).
Quat normalizedQuick(Quat q) {
    return Quat::dot(q, q) == 1.0f ? q : q.normalized();
}

Quat inverseQuick(Quat q) {
    return Quat::dot(q, q) == 1.0f ? Quat{-q.x, -q.y, -q.z, q.w} : q.inverse();
}

} // namespace

inline void Transform::markMoved() {
    ++version_;
    tellListeners();
    for (Transform* c : children_)
        c->markMoved();
}

void Transform::tellEachListener() {
    for (TransformListener* l = listeners_; l; l = l->nextListener_)
        if (!l->told_) {
            l->told_ = true;
            l->transformChanged();
        }
}

void Transform::addListener(TransformListener& listener) {
    if (listener.linked_) return;
    listener.nextListener_ = listeners_;
    listener.linked_ = true;
    listeners_ = &listener;
}

void Transform::removeListener(TransformListener& listener) {
    for (TransformListener** at = &listeners_; *at; at = &(*at)->nextListener_)
        if (*at == &listener) {
            *at = listener.nextListener_;
            listener.nextListener_ = nullptr;
            listener.linked_ = false;
            return;
        }
}

void Transform::setLocalPosition(Vec3 p) {
    if (!p.isFinite()) return;
    localPosition_ = p;
    markMoved();
    if (watcher_) watcher_->transformMoved();
}

void Transform::setLocalRotation(Quat q) {
    if (!q.isFinite()) return;
    localRotation_ = owner_->world().frameShortcuts() ? normalizedQuick(q) : q.normalized();
    markMoved();
}

void Transform::setLocalScale(Vec3 s) {
    if (!s.isFinite()) return;
    localScale_ = s;
    markMoved();
}

// A move bumps the version of the transform and of everything below it, so a cached pose is
// current exactly when its version matches; the parent's pose is itself cached.
void Transform::refreshWorld() const {
    if (worldVersion_ == version_) return;
    const Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    if (parent_) {
        const Mat4& parentWorld = parent_->localToWorld();
        world_ = parentWorld * local;
        worldPosition_ = parentWorld.transformPoint(localPosition_);
        worldRotation_ = parent_->rotation() * localRotation_;
    } else {
        world_ = local;
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
    }
    worldVersion_ = version_;
}

// With the frame shortcuts on, the world position and rotation and the world matrix are cached
// apart: a moved child's position or rotation is built from the parent's cached matrix without
// building the child's own. A boat's parts are read several times a frame between moves, and their
// matrices are wanted once, when they are drawn. The results are the same bits as refreshWorld's.
void Transform::refreshPose() const {
    worldPosition_ = parent_->localToWorld().transformPoint(localPosition_);
    worldRotation_ = parent_->rotation() * localRotation_;
    worldVersion_ = version_;
}

void Transform::refreshMatrix() const {
    const Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->localToWorld() * local : local;
    matrixVersion_ = version_;
}

const Mat4& Transform::localToWorld() const {
    if (!owner_->world().frameShortcuts())
        refreshWorld();
    else if (matrixVersion_ != version_)
        refreshMatrix();
    return world_;
}

const Mat4& Transform::worldToLocal() const {
    if (inverseVersion_ != version_ || !owner_->world().frameShortcuts()) {
        inverseWorld_ = localToWorld().inverse();
        inverseVersion_ = version_;
    }
    return inverseWorld_;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    if (!owner_->world().frameShortcuts())
        refreshWorld();
    else if (worldVersion_ != version_)
        refreshPose();
    return worldPosition_;
}

Quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (!owner_->world().frameShortcuts())
        refreshWorld();
    else if (worldVersion_ != version_)
        refreshPose();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    // Multiplies axis by axis up the chain, without the cache: a parent at (2, 2, 2) over a local
    // (1, 3, 1) gives (2, 6, 2).
    return Vec3::scale(parent_->lossyScale(), localScale_);
}

void Transform::setPosition(Vec3 p) {
    if (!p.isFinite()) return;
    setLocalPosition(parent_ ? parent_->worldToLocal().transformPoint(p) : p);
}

void Transform::setRotation(Quat q) {
    if (!q.isFinite()) return;
    if (!owner_->world().frameShortcuts()) {
        setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
        return;
    }
    if (parent_) {
        q = inverseQuick(parent_->rotation()) * q;
        if (!q.isFinite()) return;
    }
    localRotation_ = normalizedQuick(q);
    markMoved();
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    if (!owner_->world().frameShortcuts()) {
        setPosition(p);
        setRotation(q);
        return;
    }
    // Each half is taken or refused as its own setter would; the parent's pose, which both read,
    // does not change when this transform moves.
    bool placed = false, turned = false;
    if (p.isFinite()) {
        const Vec3 local = parent_ ? parent_->worldToLocal().transformPoint(p) : p;
        if (local.isFinite()) localPosition_ = local, placed = true;
    }
    if (q.isFinite()) {
        const Quat local = parent_ ? inverseQuick(parent_->rotation()) * q : q;
        if (local.isFinite()) localRotation_ = normalizedQuick(local), turned = true;
    }
    if (!placed && !turned) return;
    markMoved();
    if (placed && watcher_) watcher_->transformMoved();
}

void Transform::translate(Vec3 delta, bool inWorldSpace) {
    setPosition(position() + (inWorldSpace ? delta : rotation() * delta));
}

void Transform::rotate(Vec3 eulerDeg, bool inWorldSpace) {
    const Quat r = Quat::euler(eulerDeg);
    if (inWorldSpace)
        setRotation(r * rotation());
    else
        setLocalRotation(localRotation_ * r);
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float deg) {
    const Quat r = Quat::angleAxis(deg, axis);
    // Half a turn about the y axis around (1, 0, 0) takes (3, 0, 0) to (-1, 0, 0). Moving first is
    // fine, as setPosition leaves the rotation read below unchanged.
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 dir = target - position();
    // Closer than a millionth of a unit there is no usable direction, so the rotation stays.
    if (dir.sqrLength() < 1e-12f) return;
    setRotation(Quat::lookRotation(dir, worldUp));
}

// Takes one name per round. The first child with a matching name is followed, without going back
// to a later namesake; an empty path gives this transform.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->owner_->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return int(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    // Clamped after the erase, against the shortened list: of 3 children, asking for 1 << 30 gives
    // 2, the last place.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
}

// Only unlinks the two sides; setParent adds the version bump and the call to the World.
void Transform::detachFromParent() {
    if (!parent_) return;
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    parent_ = nullptr;
}

void Transform::setParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // A transform cannot become its own descendant.
    if (newParent && newParent->isChildOf(*this)) return;
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    Transform* old = parent_;
    detachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    if (keepWorldPose) {
        localPosition_ = parent_ ? parent_->worldToLocal().transformPoint(worldPos) : worldPos;
        localRotation_ = parent_ ? (parent_->rotation().inverse() * worldRot).normalized() : worldRot;
        if (parent_) {
            const Vec3 ps = parent_->lossyScale();
            localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0};
        } else {
            localScale_ = worldScale;
        }
    }
    markMoved();
    owner_->world().reparented(*owner_, old);
    if (watcher_) watcher_->transformMoved();
}

} // namespace sw
