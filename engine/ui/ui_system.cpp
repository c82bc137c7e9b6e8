/*
 * Runs the UI's frame: places rectangles, routes pointers to widgets and lists graphics to draw.
 * The registered canvases are the shared state; updateLayout() drives each root canvas from the
 * screen and works down its tree, and both input and drawing start with it. Hit testing reads the
 * same list the renderer gets, backwards, so the two agree on what lies on top. Pointer events
 * pass through Scene, which turns objects into the router's plain numbers and back.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <span>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace sw {

namespace {

// The generation fills the high 32 bits and the index the low ones: index 5 of generation 2
// becomes 0x200000005. Scene::resolve() splits it the same way, so the two must change together.
// Scene uses 0 to mean no target.
PointerTarget pack(const GameObject& object) {
    const ObjectId id = object.id();
    return (PointerTarget(id.generation) << 32) | id.index;
}

// Looks at the type alone. Whether the component is enabled is left to the callers, because that
// can change between collecting receivers and calling them.
bool implements(Component& c, PointerEventKind kind) {
    switch (kind) {
    case PointerEventKind::Down:
        return dynamic_cast<PointerDownHandler*>(&c) != nullptr;
    case PointerEventKind::Up:
        return dynamic_cast<PointerUpHandler*>(&c) != nullptr;
    case PointerEventKind::Click:
        return dynamic_cast<PointerClickHandler*>(&c) != nullptr;
    case PointerEventKind::BeginDrag:
        return dynamic_cast<BeginDragHandler*>(&c) != nullptr;
    case PointerEventKind::Drag:
        return dynamic_cast<DragHandler*>(&c) != nullptr;
    case PointerEventKind::EndDrag:
        return dynamic_cast<EndDragHandler*>(&c) != nullptr;
    }
    return false;
}

void call(Component& c, PointerEventKind kind, const PointerEventData& data) {
    switch (kind) {
    case PointerEventKind::Down:
        if (auto* h = dynamic_cast<PointerDownHandler*>(&c)) h->onPointerDown(data);
        break;
    case PointerEventKind::Up:
        if (auto* h = dynamic_cast<PointerUpHandler*>(&c)) h->onPointerUp(data);
        break;
    case PointerEventKind::Click:
        if (auto* h = dynamic_cast<PointerClickHandler*>(&c)) h->onPointerClick(data);
        break;
    case PointerEventKind::BeginDrag:
        if (auto* h = dynamic_cast<BeginDragHandler*>(&c)) h->onBeginDrag(data);
        break;
    case PointerEventKind::Drag:
        if (auto* h = dynamic_cast<DragHandler*>(&c)) h->onDrag(data);
        break;
    case PointerEventKind::EndDrag:
        if (auto* h = dynamic_cast<EndDragHandler*>(&c)) h->onEndDrag(data);
        break;
    }
}

bool handles(const GameObject& object, PointerEventKind kind) {
    for (const auto& c : object.components())
        if (c->isActiveAndEnabled() && implements(*c, kind)) return true;
    return false;
}

// Everything under a canvas is laid out as a rectangle; objects the designer left without one get
// a default rectangle here (outside the component hooks, so no component list is being walked).
// Hidden branches are neither drawn nor hit: once placed, they wait, and a rectangle catches up
// when its object is shown again (RectTransform::onEnable).
// A rectangle given to an object that had none keeps where the object was put: its position
// becomes the anchored position.
void keepWhereItIs(RectTransform& added, const Rect& parentRect) {
    added.setAnchoredPosition(
        anchoredPositionAt({added.anchorMin(), added.anchorMax(), added.pivot(), added.sizeDelta(), {}},
                           parentRect, added.transform().localPosition().xy()));
}

void layoutChildren(GameObject& object, const Rect& rect) {
    for (Transform* childTransform : object.transform().children()) {
        GameObject& child = childTransform->gameObject();
        RectTransform* childRect = child.getComponent<RectTransform>();
        // A hidden child that was placed before is skipped with its whole branch. One that never
        // had a place goes on, so it gets a rectangle and a first layout even while hidden.
        if (!child.activeInHierarchy() && childRect && childRect->placed()) continue;
        if (!childRect) {
            childRect = &child.addComponent<RectTransform>();
            // Reads the object's local position, so it has to run before applyLayout() places the
            // rectangle.
            keepWhereItIs(*childRect, rect);
        }
        // Parent before child: the rectangle worked out here is what the next level is laid out
        // against.
        childRect->applyLayout(rect);
        layoutChildren(child, childRect->rect());
    }
}

} // namespace

// The pass of a frame in which little changed: down the marked branches only (see RectTransform).
void UiSystem::layOutMarked(GameObject& object, RectTransform& rect) {
    // Copied first because the next line clears it. Clearing before the walk rather than after it
    // means that a mark set on this rectangle while its children are laid out survives for a later
    // pass.
    const bool all = rect.childrenNeedLayout_;
    rect.childrenNeedLayout_ = rect.descendantNeedsLayout_ = false;
    for (Transform* childTransform : object.transform().children()) {
        RectTransform* childRect = rectOf(*childTransform);
        // Most siblings of a marked rectangle hold no mark: passed over before anything else is asked.
        if (childRect && !all && !childRect->needsLayout_ && !childRect->childrenNeedLayout_ &&
            !childRect->descendantNeedsLayout_)
            continue;
        GameObject& child = childTransform->gameObject();
        if (!childRect) childRect = child.getComponent<RectTransform>(); // not placed yet
        if (!child.activeInHierarchy() && childRect && childRect->placed()) continue;
        if (!childRect) {
            childRect = &child.addComponent<RectTransform>();
            keepWhereItIs(*childRect, rect.rect());
        } else if (!all && !childRect->needsLayout_ && !childRect->childrenNeedLayout_ &&
                   !childRect->descendantNeedsLayout_) {
            continue;
        }
        // A child is placed again when its parent passes the need down, when it is marked itself,
        // or when it has no place yet. A child that merely has a marked descendant keeps its place
        // and is just walked through.
        if (all || childRect->needsLayout_ || !childRect->placed()) childRect->applyLayoutQuick(rect.rect());
        // Read after the child was placed, so marks left by that step are followed down in this
        // same pass.
        if (childRect->childrenNeedLayout_ || childRect->descendantNeedsLayout_)
            layOutMarked(child, *childRect);
    }
}

// The pointer router's view of the live UI.
class UiSystem::Scene final : public PointerScene {
public:
    explicit Scene(UiSystem& ui) : ui_(ui) {}

    PointerTarget raycast(Vec2 point) override {
        GameObject* hit = ui_.raycast(point);
        return hit ? pack(*hit) : 0;
    }
    // Climbs from the object that was hit, itself included, to the nearest active one with an
    // enabled component for this event. A press on a label inside a button thus reaches the button
    // when the label handles nothing. Returns 0 when the climb passes the root.
    PointerTarget findHandler(PointerTarget from, PointerEventKind kind) override {
        GameObject* object = resolve(from);
        for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
            if (t->gameObject().activeInHierarchy() && handles(t->gameObject(), kind))
                return pack(t->gameObject());
        return 0;
    }
    void deliver(PointerTarget target, PointerEventKind kind, const PointerEventData& data) override {
        GameObject* object = resolve(target);
        // The target may have been destroyed or hidden since the router took note of it; the event
        // is then dropped.
        if (!object || !object->activeInHierarchy()) return;
        // Handlers may add components or switch each other off: walk a copy, check each one.
        std::vector<Handle<Component>> receivers;
        // Disabled components are collected too. The check that counts comes right before each
        // call, as an earlier receiver may have enabled, disabled or destroyed a later one.
        for (const auto& c : object->components())
            if (implements(*c, kind)) receivers.emplace_back(c.get());
        for (const Handle<Component>& receiver : receivers)
            if (Component* c = receiver.get(); c && c->isActiveAndEnabled()) call(*c, kind, data);
    }

private:
    GameObject* resolve(PointerTarget target) const {
        // The cast gives null both for an id that finds nothing and for one that belongs to some
        // other kind of object.
        const ObjectId id{std::uint32_t(target & 0xffffffffu), std::uint32_t(target >> 32)};
        return dynamic_cast<GameObject*>(ui_.world_.objects().get(id));
    }
    UiSystem& ui_;
};

// Canvases enabled before this system existed had nowhere to register, so they are gathered here;
// later ones arrive through addCanvas().
UiSystem::UiSystem(World& world, Input& input) : world_(world), input_(input) {
    for (Canvas* canvas : world_.findObjectsOfType<Canvas>())
        if (canvas->isActiveAndEnabled()) addCanvas(*canvas);
}

void UiSystem::addCanvas(Canvas& canvas) {
    // Handles of destroyed canvases are swept out whenever the list changes. Adding a canvas twice
    // has no effect, otherwise its layer would be collected twice.
    std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h.get(); });
    for (const Handle<Canvas>& h : canvases_)
        if (h.get() == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h.get() || h.get() == &canvas; });
}

void UiSystem::processInput() {
    // Layout comes first so that hits are tested against this frame's rectangles, not the last
    // frame's.
    updateLayout();
    Scene scene(*this);
    router_.process(input_, scene);
}

void UiSystem::tap(Vec2 screenPoint) {
    updateLayout();
    Scene scene(*this);
    router_.tap(screenPoint, scene);
}

PressResult UiSystem::pressByName(std::string_view objectName) {
    GameObject* object = world_.find(objectName);
    if (!object) return PressResult::NotFound;
    updateLayout();
    // Looked up after updateLayout(), which may just have given the object the rectangle it
    // lacked.
    const RectTransform* rect = object->getComponent<RectTransform>();
    if (!rect) return PressResult::NoRect;
    const Vec2 centre = rect->screenCenter();
    const GameObject* hit = raycast(centre);
    // Settled before the tap, since the handlers it runs may hide, move or destroy either object.
    // A hit on something inside the named object counts as reaching it.
    const bool reached = hit && hit->transform().isChildOf(object->transform());
    Scene scene(*this);
    // Sent even when the object is covered: whatever lies on top then receives the press, as it
    // would from a finger.
    router_.tap(centre, scene);
    return reached ? PressResult::Pressed : PressResult::Covered;
}

namespace {

// A root canvas's rectangle and what the screen drives it with.
struct ScreenDrive {
    GameObject* root = nullptr;
    RectTransform* rect = nullptr;
    Vec2 size; // in canvas units
    Vec2 centre;
    float scale = 1;
};

// Nothing for a canvas that is gone, off, or inside another canvas.
std::optional<ScreenDrive> screenDriveOf(const Handle<Canvas>& handle) {
    Canvas* canvas = handle.get();
    if (!canvas || !canvas->isActiveAndEnabled() || canvas->parentCanvas()) return std::nullopt;
    GameObject& root = canvas->gameObject();
    RectTransform* rect = root.getComponent<RectTransform>();
    if (!rect) rect = &root.addComponent<RectTransform>();
    const Rect area = canvas->screenArea();
    // The lower limit keeps the division below finite when a canvas reports a scale of zero.
    const float scale = std::max(canvas->currentScale(), 1e-6f);
    // Size is in canvas units while the centre stays in screen pixels: a 1920x1080 area at scale 2
    // gives a size of 960x540 and the centre (960, 540) if the area starts at the origin.
    return ScreenDrive{&root, rect, area.size() / scale, area.center(), scale};
}

// The same for the frame's shortcut: the rectangle found through the Transform, and the canvas's
// kept fit to the screen.
std::optional<ScreenDrive> screenDriveQuick(const Handle<Canvas>& handle) {
    Canvas* canvas = handle.get();
    if (!canvas || !canvas->isActiveAndEnabled() || canvas->parentCanvas()) return std::nullopt;
    GameObject& root = canvas->gameObject();
    RectTransform* rect = rectOf(root.transform());
    if (!rect) rect = root.getComponent<RectTransform>();
    if (!rect) rect = &root.addComponent<RectTransform>();
    const Canvas::ScreenFit& fit = canvas->screenFit();
    return ScreenDrive{&root, rect, fit.size, fit.centre, fit.scale};
}

} // namespace

void UiSystem::updateLayout() {
    if (world_.frameShortcuts()) {
        updateMarked();
        return;
    }
    for (const Handle<Canvas>& handle : std::vector<Handle<Canvas>>(canvases_)) {
        const std::optional<ScreenDrive> drive = screenDriveOf(handle);
        if (!drive) continue;
        // The root has to be driven before its children, which are laid out against its rectangle.
        drive->rect->driveAsScreen(drive->size, drive->centre, drive->scale);
        layoutChildren(*drive->root, drive->rect->rect()); // every rectangle, every frame
    }
}

// The frame's shortcut: a root canvas whose screen did not change is not driven again, and only
// the marked branches are laid out. The canvases are walked from a copy (a layout may enable or
// disable one), on the stack for the usual few.
void UiSystem::updateMarked() {
    std::array<Handle<Canvas>, 8> few;
    std::vector<Handle<Canvas>> many;
    std::span<const Handle<Canvas>> walk;
    // Up to eight canvases are copied into the array, a ninth moves the copy to the vector. The
    // span merely points at one of them, so both are declared outside the branches and outlive the
    // loop.
    if (canvases_.size() <= few.size()) {
        std::copy(canvases_.begin(), canvases_.end(), few.begin());
        walk = {few.data(), canvases_.size()};
    } else {
        many = canvases_;
        walk = many;
    }
    for (const Handle<Canvas>& handle : walk) {
        const std::optional<ScreenDrive> drive = screenDriveQuick(handle);
        if (!drive) continue;
        RectTransform& rect = *drive->rect;
        // Must come before the marks are read, so that marks set by a changed screen are acted on
        // in this same frame.
        rect.driveAsScreenWhenChanged(drive->size, drive->centre, drive->scale);
        if (rect.childrenNeedLayout_ || rect.descendantNeedsLayout_) layOutMarked(*drive->root, rect);
    }
}

std::vector<Canvas*> UiSystem::layers() {
    std::vector<Canvas*> out;
    for (const Handle<Canvas>& handle : canvases_)
        if (Canvas* c = handle.get(); c && c->isActiveAndEnabled() && c->drawsOwnLayer()) out.push_back(c);
    // Stable, so canvases with equal sortOrder keep the order they were registered in and do not
    // swap places between frames.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

namespace {

bool overlaps(const Rect& a, const Rect& b) {
    // Strict comparisons: rectangles that merely share an edge do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Rect intersect(const Rect& a, const Rect& b) {
    const Vec2 lo{std::max(a.x, b.x), std::max(a.y, b.y)};
    const Vec2 hi{std::min(a.x + a.width, b.x + b.width), std::min(a.y + a.height, b.y + b.height)};
    // Rectangles that do not meet give a size of zero, never a negative one: 0..10 and 20..30
    // yield lo 20 and hi 10, and hi is raised to 20.
    return Rect::fromMinMax(lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
}

// Walks depth first and lists an object's own graphics before its children's, so children draw
// over their parent and later siblings over earlier ones. The clip is passed by value: a mask
// narrows its own branch and leaves its siblings alone.
void collectGraphics(GameObject& object, const Canvas& layer, std::vector<UiDrawItem>& out,
                     std::optional<Rect> clip = std::nullopt) {
    if (!object.activeInHierarchy()) return;
    // The layer's own object is exempt from the test below; otherwise a canvas with
    // overrideSorting would stop at its own root and draw nothing.
    if (&object != &layer.gameObject()) {
        // A nested canvas with its own sort order is drawn as its own layer.
        if (const Canvas* nested = object.getComponent<Canvas>();
            nested && nested->isActiveAndEnabled() && nested->overrideSorting)
            return;
    }
    // Set before the object's own graphics are listed, so a mask clips those as well as its
    // children. Masks inside masks keep just the area they share.
    if (const RectMask* mask = object.getComponent<RectMask>(); mask && mask->isActiveAndEnabled())
        if (const RectTransform* rect = object.getComponent<RectTransform>())
            clip = clip ? intersect(*clip, rect->screenRect()) : rect->screenRect();
    if (const RectTransform* rect = object.getComponent<RectTransform>()) {
        if (clip && !overlaps(*clip, rect->screenRect())) {
            // Wholly clipped away: nothing of it shows, but its children may stick out of it.
            for (Transform* child : object.transform().children())
                collectGraphics(child->gameObject(), layer, out, clip);
            return;
        }
        for (const auto& c : object.components()) {
            // The role is what justifies the static_cast on the next line, so a component that
            // carries it must derive from Graphic.
            if (!c->hasRole(ComponentRole::UiGraphic)) continue;
            const auto* graphic = static_cast<const Graphic*>(c.get());
            if (!graphic->isActiveAndEnabled()) continue;
            UiDrawItem item;
            item.object = &object;
            const auto corners = rect->worldCorners();
            // Reordered to the counter-clockwise order UiDrawItem asks for: corner 3 is the
            // lower-right one and corner 1 the upper-left.
            item.corners = {corners[0].xy(), corners[3].xy(), corners[2].xy(), corners[1].xy()};
            item.localRect = rect->rect();
            item.localToScreen = object.transform().localToWorld();
            item.color = graphic->drawColor();
            item.canvasSortOrder = layer.sortOrder;
            item.clip = clip;
            if (const auto* image = dynamic_cast<const Image*>(graphic)) {
                item.kind = UiDrawItem::Kind::Image;
                item.image = image;
            } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
                item.kind = UiDrawItem::Kind::Text;
                item.text = text;
                // A font size of 20 under a vertical scale of 1.5 is drawn at 30 pixels.
                item.fontPixels = text->fontSize * object.transform().lossyScale().y;
            } else {
                // A graphic that is neither image nor text has nothing to draw here, and being
                // absent from the list it cannot be hit either.
                continue;
            }
            out.push_back(item);
        }
    }
    for (Transform* child : object.transform().children())
        collectGraphics(child->gameObject(), layer, out, clip);
}

} // namespace

void UiSystem::collect(std::vector<UiDrawItem>& out) {
    for (Canvas* layer : layers())
        collectGraphics(layer->gameObject(), *layer, out);
}

std::vector<UiDrawItem> UiSystem::drawList() {
    updateLayout();
    std::vector<UiDrawItem> items;
    collect(items);
    return items;
}

// Runs no layout of its own, so callers need updateLayout() first, as the input paths here do. The
// list is back to front, hence the reverse walk: the first match is the topmost.
GameObject* UiSystem::raycast(Vec2 screenPoint) {
    std::vector<UiDrawItem> items;
    collect(items);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        // An item holds either an image or a text, so when image is null the text is set.
        const Graphic* graphic = it->image ? static_cast<const Graphic*>(it->image) : it->text;
        // Such a graphic lets the pointer through to whatever lies behind it.
        if (!graphic->raycastTarget) continue;
        if (it->clip && !it->clip->contains(screenPoint)) continue;
        const RectTransform* rect = it->object->getComponent<RectTransform>();
        if (rect && rect->containsScreenPoint(screenPoint)) return it->object;
    }
    return nullptr;
}

} // namespace sw
