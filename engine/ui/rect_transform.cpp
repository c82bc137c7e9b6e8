#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/data/registry.h"

namespace sw {

RectTransform& requireRect(GameObject& object) {
    if (RectTransform* rect = object.getComponent<RectTransform>()) return *rect;
    return object.addComponent<RectTransform>();
}

RectTransform::~RectTransform() {
    if (attached_ && transform().watcher() == this) transform().setWatcher(nullptr);
}

void RectTransform::onCreate() {
    transform().setWatcher(this);
    attached_ = true;
    rect_ = placeRect(anchoring(), parentRect()).rect;
    markForLayout();
}

void RectTransform::onEnable() {
    // The layout pass skips hidden branches: shown again, the rectangle catches up with its parent
    // and its fields at once, as if it had been laid out all along. The first placement stays the
    // pass's, so a Transform set up by its object's own components is still taken over then.
    if (placed_) refreshLayout();
    markForLayout(); // and what changed below it while it was hidden
}

void RectTransform::transformMoved() {
    if (!laying_) markForLayout();
}

void RectTransform::markForLayout() {
    needsLayout_ = true;
    markAncestors();
}

void RectTransform::markChildrenForLayout() {
    childrenNeedLayout_ = true;
    markAncestors();
}

void RectTransform::markAncestors() {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        RectTransform* rect = rectOf(*t);
        if (!rect) continue; // a plain object: the pass gives it a rectangle when it gets there
        if (rect->descendantNeedsLayout_) return;
        rect->descendantNeedsLayout_ = true;
    }
}

Rect RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    if (!parent) return {};
    const RectTransform* parentRect = parent->gameObject().getComponent<RectTransform>();
    return parentRect ? parentRect->rect() : Rect{};
}

void RectTransform::syncFromTransform(const Rect& parent) {
    if (!placed_) return;
    // A changed field wins over a moved Transform: the field is what the writer meant.
    if (anchoredPosition_ != lastAnchored_) return;
    const Vec2 local = transform().localPosition().xy();
    if (local != lastLocal_) anchoredPosition_ = anchoredPositionAt(anchoring(), parent, local);
}

void RectTransform::applyLayout(const Rect& parent) {
    // Placed by the pass before its own onCreate (a hidden branch): it follows its Transform from now.
    if (!transform().watcher()) transform().setWatcher(this);
    needsLayout_ = false;
    syncFromTransform(parent);
    // With the same parent, the same fields and an unmoved Transform, the rectangle and the
    // Transform are already where they belong.
    const Anchoring now = anchoring();
    if (laidOut_ && parent == lastParent_ && now == lastAnchoring_ &&
        transform().localPosition().xy() == lastLocal_)
        return;
    const Placement placement = placeRect(now, parent);
    if (placement.rect != rect_ || !placed_) childrenNeedLayout_ = true;
    rect_ = placement.rect;
    const Vec3 local = transform().localPosition();
    if (local.xy() != placement.localPosition) {
        laying_ = true;
        transform().setLocalPosition({placement.localPosition, local.z});
        laying_ = false;
    }
    lastLocal_ = placement.localPosition;
    lastAnchored_ = anchoredPosition_;
    placed_ = true;
    lastParent_ = parent;
    lastAnchoring_ = now;
    laidOut_ = true;
    referenceReady_ = false;
}

namespace {

// Bit for bit, so that a zero's sign counts too. With no NaN on the kept side (see withoutNaN),
// the same bits are also equal values.
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool numbers(Vec2 v) {
    return v.x == v.x && v.y == v.y;
}

// No NaN in what the quick layout compares: a NaN is never the same as anything, so a layout
// from one is always worked out in full.
bool withoutNaN(const Rect& parent, const Anchoring& a) {
    return numbers({parent.x, parent.y}) && numbers({parent.width, parent.height}) && numbers(a.anchorMin) &&
           numbers(a.anchorMax) && numbers(a.pivot) && numbers(a.sizeDelta);
}

} // namespace

void RectTransform::applyLayoutQuick(const Rect& parent) {
    // Anything but the anchored position or the Transform changed: the whole layout.
    if (!referenceReady_ || !laidOut_ || !placed_ || !transform().watcher() ||
        !sameBits(parent, lastParent_) || !sameBits(anchorMin_, lastAnchoring_.anchorMin) ||
        !sameBits(anchorMax_, lastAnchoring_.anchorMax) || !sameBits(pivot_, lastAnchoring_.pivot) ||
        !sameBits(sizeDelta_, lastAnchoring_.sizeDelta)) {
        applyLayout(parent);
        reference_ = anchorReference(lastAnchoring_, lastParent_);
        referenceReady_ = laidOut_ && withoutNaN(lastParent_, lastAnchoring_);
        return;
    }
    // What applyLayout does with the same parent, anchors, pivot and size, with the pivot's place
    // at a zero anchored position kept from the last layout: the rectangle stays as it is.
    needsLayout_ = false;
    const Vec2 local = transform().localPosition().xy();
    if (anchoredPosition_ == lastAnchored_ && local != lastLocal_) anchoredPosition_ = local - reference_;
    if (anchoredPosition_ == lastAnchoring_.anchoredPosition && local == lastLocal_) return;
    const Vec2 placedAt = reference_ + anchoredPosition_;
    if (local != placedAt) {
        laying_ = true;
        transform().setLocalPosition({placedAt, transform().localPosition().z});
        laying_ = false;
    }
    lastLocal_ = placedAt;
    lastAnchored_ = anchoredPosition_;
    lastAnchoring_.anchoredPosition = anchoredPosition_;
}

void RectTransform::refreshLayout() {
    applyLayout(parentRect());
    if (childrenNeedLayout_) markAncestors();
}

void RectTransform::driveFields(Vec2 canvasSize) {
    if (!transform().watcher()) transform().setWatcher(this);
    anchorMin_ = anchorMax_ = pivot_ = {0.5f, 0.5f};
    sizeDelta_ = canvasSize;
    anchoredPosition_ = {};
    const Rect screen{-canvasSize.x * 0.5f, -canvasSize.y * 0.5f, canvasSize.x, canvasSize.y};
    if (screen != rect_ || !placed_) childrenNeedLayout_ = true;
    rect_ = screen;
}

void RectTransform::finishDrive() {
    lastLocal_ = transform().localPosition().xy();
    lastAnchored_ = anchoredPosition_;
    placed_ = true;
    laidOut_ = false; // the screen drives it, not its anchors
    needsLayout_ = false;
}

void RectTransform::driveAsScreen(Vec2 canvasSize, Vec2 screenCenterPixels, float scale) {
    driveFields(canvasSize);
    Transform& t = transform();
    laying_ = true;
    const Vec3 position{screenCenterPixels, 0};
    if (t.position() != position) t.setPosition(position);
    if (t.rotation() != Quat::identity()) t.setRotation(Quat::identity());
    const Vec3 parentScale = t.parent() ? t.parent()->lossyScale() : Vec3::one();
    const Vec3 localScale{scale / parentScale.x, scale / parentScale.y, scale / parentScale.z};
    if (t.localScale() != localScale) t.setLocalScale(localScale);
    laying_ = false;
    finishDrive();
}

void RectTransform::driveAsScreenWhenChanged(Vec2 canvasSize, Vec2 screenCenterPixels, float scale) {
    Transform& t = transform();
    // The Transform is as the last drive left it, for the same screen centre and scale: its
    // position, turn and scale are already the ones the drive would give it.
    if (t.version() == drivenVersion_ && screenCenterPixels == drivenCenter_ && scale == drivenScale_) {
        driveFields(canvasSize);
        finishDrive();
        return;
    }
    driveAsScreen(canvasSize, screenCenterPixels, scale);
    drivenVersion_ = t.version();
    drivenCenter_ = screenCenterPixels;
    drivenScale_ = scale;
}

void RectTransform::setAnchoredPosition(Vec2 position) {
    anchoredPosition_ = position;
    refreshLayout();
}

void RectTransform::setSizeDelta(Vec2 size) {
    const Rect parent = parentRect();
    syncFromTransform(parent);
    sizeDelta_ = size;
    applyLayout(parent);
    if (childrenNeedLayout_) markAncestors();
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    const Rect parent = parentRect();
    syncFromTransform(parent);
    anchorMin_ = min;
    anchorMax_ = max;
    applyLayout(parent);
    if (childrenNeedLayout_) markAncestors();
}

void RectTransform::setPivot(Vec2 newPivot) {
    const Rect parent = parentRect();
    syncFromTransform(parent);
    pivot_ = newPivot;
    applyLayout(parent);
    if (childrenNeedLayout_) markAncestors();
}

void RectTransform::setSize(Vec2 size) {
    const Rect parent = parentRect();
    const Vec2 span = anchorMax_ - anchorMin_;
    setSizeDelta({size.x - span.x * parent.width, size.y - span.y * parent.height});
}

Vec2 RectTransform::currentAnchoredPosition() {
    syncFromTransform(parentRect());
    lastAnchored_ = anchoredPosition_;
    lastLocal_ = transform().localPosition().xy();
    return anchoredPosition_;
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    const Mat4 toWorld = transform().localToWorld();
    const Vec2 lo = rect_.min();
    const Vec2 hi = rect_.max();
    return {toWorld.transformPoint({lo.x, lo.y, 0}), toWorld.transformPoint({lo.x, hi.y, 0}),
            toWorld.transformPoint({hi.x, hi.y, 0}), toWorld.transformPoint({hi.x, lo.y, 0})};
}

Rect RectTransform::screenRect() const {
    const auto corners = worldCorners();
    Vec2 lo = corners[0].xy();
    Vec2 hi = lo;
    for (const Vec3& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return Rect::fromMinMax(lo, hi);
}

Vec4 RectTransform::placedRect() const {
    if (!attached_) return {};
    const Rect r = screenRect();
    return {r.x, r.y, r.width, r.height};
}

Vec2 RectTransform::screenCenter() const {
    return transform().localToWorld().transformPoint({rect_.center(), 0}).xy();
}

std::optional<Vec2> RectTransform::screenToLocal(Vec2 point) const {
    // Solved in the screen plane alone: a zero depth scale (a flat ring) must still be hit.
    const Mat4 m = transform().localToWorld();
    const float ax = m.m[0][0], ay = m.m[0][1], bx = m.m[1][0], by = m.m[1][1];
    const float det = ax * by - bx * ay;
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    const Vec2 d = point - Vec2{m.m[3][0], m.m[3][1]};
    return Vec2{(d.x * by - d.y * bx) / det, (ax * d.y - ay * d.x) / det};
}

bool RectTransform::containsScreenPoint(Vec2 point) const {
    const std::optional<Vec2> local = screenToLocal(point);
    return local && rect_.contains(*local);
}

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin_)
        .field("anchorMax", &RectTransform::anchorMax_)
        .field("pivot", &RectTransform::pivot_)
        .field("sizeDelta", &RectTransform::sizeDelta_)
        .field("anchoredPosition", &RectTransform::anchoredPosition_)
        .readOnly("rect", &RectTransform::placedRect)
        .operation("setAnchoredPosition", &RectTransform::setAnchoredPosition);
}

} // namespace sw
