// Position, rotation and scale of a scene object, local to its parent, and the tree of objects.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace sw {

class GameObject;

// Told when a transform's own local position is written or its parent changes (the UI keeps a
// rectangle in step with them without looking at every rectangle every frame). One per transform.
class TransformWatcher {
public:
    virtual void transformMoved() = 0;

protected:
    ~TransformWatcher() = default;
};

// Told when a transform or one above it moves, or its object's layer changes (the physics places
// again only the colliders that moved, without looking at every collider every step). It is told
// once, then not again until it calls caughtUp(). A transform keeps any number of them, linked
// through the listeners themselves; a listener leaves before it goes.
class TransformListener {
public:
    virtual void transformChanged() = 0;
    bool linkedToTransform() const { return linked_; }

protected:
    virtual ~TransformListener() = default;
    // Told already and not caught up yet.
    bool toldOfChange() const { return told_; }
    // Counts as told (it took note of a change by itself).
    void markTold() { told_ = true; }
    void caughtUp() { told_ = false; }

private:
    friend class Transform;
    TransformListener* nextListener_ = nullptr;
    bool linked_ = false;
    bool told_ = false;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Local space (relative to the parent).
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);
    void setLocalEulerAngles(Vec3 deg) { setLocalRotation(Quat::euler(deg)); }

    // World space. Setters that would write a non-finite value keep the old one.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    // Scale in world space, ignoring shear from rotated non-uniform parents.
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    // The same as setPosition then setRotation; with the frame shortcuts, one move (the subtree is
    // marked once).
    void setPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    // Cached until this transform or one above it moves; the reference holds until then.
    const Mat4& localToWorld() const;
    // Cached like localToWorld: placing many children of one parent inverts the parent once.
    const Mat4& worldToLocal() const;
    Vec3 transformPoint(Vec3 p) const { return localToWorld().transformPoint(p); }
    Vec3 inverseTransformPoint(Vec3 p) const { return worldToLocal().transformPoint(p); }
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(Vec3 d) const { return rotation().inverse() * d; }

    void translate(Vec3 delta, bool inWorldSpace = false);
    // Rotates by Euler degrees, in local space (after the current rotation) or in world space.
    void rotate(Vec3 eulerDeg, bool inWorldSpace = false);
    void rotateAround(Vec3 point, Vec3 axis, float deg);
    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());

    // Hierarchy. Reparenting keeps the world pose unless keepWorldPose is false; it also moves
    // the object into the parent's scene and updates activation below it.
    Transform* parent() const { return parent_; }
    void setParent(Transform* newParent, bool keepWorldPose = true);
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // A descendant by a path of names separated by '/', e.g. "Body/Flag".
    Transform* find(std::string_view path) const;
    Transform& root();
    bool isChildOf(const Transform& other) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(int(1u << 30)); }
    void setAsFirstSibling() { setSiblingIndex(0); }

    // Bumped whenever this transform or one above it moves (physics and rendering cache on it).
    std::uint64_t version() const { return version_; }

    // The watcher must clear itself (nullptr) before it goes.
    void setWatcher(TransformWatcher* watcher) { watcher_ = watcher; }
    TransformWatcher* watcher() const { return watcher_; }

    void addListener(TransformListener& listener);
    void removeListener(TransformListener& listener);
    // Tells this transform's own listeners (not those below it) that something they place from
    // changed: the object's layer.
    void tellListeners() {
        if (listeners_) tellEachListener();
    }

private:
    friend class World;
    void markMoved();
    void markMovedBelow();
    void tellEachListener();
    void detachFromParent();
    // The world pose and matrix, rebuilt on first use after a move (the version is the dirty flag).
    void refreshWorld() const;
    // With the frame shortcuts on: the world position and rotation (of a transform with a
    // parent), and the world matrix, each on its own.
    void refreshPose() const;
    void refreshMatrix() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    TransformWatcher* watcher_ = nullptr;
    TransformListener* listeners_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    std::uint64_t version_ = 1;
    mutable std::uint64_t worldVersion_ = 0;  // version_ the world position and rotation belong to
    mutable std::uint64_t matrixVersion_ = 0; // the same for the world matrix (shortcuts on)
    mutable Mat4 world_;
    mutable Mat4 inverseWorld_;
    mutable std::uint64_t inverseVersion_ = 0; // version_ the cached inverse belongs to
    mutable Vec3 worldPosition_;
    mutable Quat worldRotation_;
};

} // namespace sw
