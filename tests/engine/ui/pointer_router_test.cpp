/*
 * Drives the pointer router with presses, moves and releases over a fake scene and checks which
 * widget receives which events, and in what order. The router asks the scene for the topmost
 * target and for the handler of an event kind, then hands events back through deliver, where the
 * scene records them. Expected lists therefore show both the routing and the order of delivery.
 * The last test feeds whole input frames, so that touches and the mouse reach the router through
 * the input object.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_layout.h"

using namespace sw;

namespace {

// A flat list of screen rectangles in draw order (later entries on top).
struct FakeWidget {
    // Ids start at 1, because 0 stands for no widget, both as a raycast result and as the parent
    // of a root.
    PointerTarget id;
    PointerTarget parent;
    Rect rect;
    bool raycastTarget;
    std::set<PointerEventKind> handles;
};

struct Delivered {
    PointerTarget target;
    PointerEventKind kind;
    Vec2 position;
    Vec2 pressPosition;
    bool operator==(const Delivered&) const = default;
};

class FakeScene : public PointerScene {
public:
    std::vector<FakeWidget> widgets;
    std::vector<Delivered> delivered;

    PointerTarget raycast(Vec2 p) override {
        // Walks backwards because later entries are drawn on top, so the first hit is the topmost
        // one.
        for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
            if (it->raycastTarget && it->rect.contains(p)) return it->id;
        return 0;
    }
    PointerTarget findHandler(PointerTarget from, PointerEventKind kind) override {
        // The search begins at the widget itself and climbs until a parent of 0. Each parent id
        // must be 0 or belong to a listed widget, since the lookup result is used directly.
        for (PointerTarget t = from; t != 0; t = widget(t)->parent)
            if (widget(t)->handles.contains(kind)) return t;
        return 0;
    }
    void deliver(PointerTarget target, PointerEventKind kind, const PointerEventData& data) override {
        // Kinds the widget does not handle are dropped, so the record shows handled events only.
        if (widget(target)->handles.contains(kind))
            delivered.push_back({target, kind, data.position, data.pressPosition});
    }
    std::vector<PointerEventKind> kindsFor(PointerTarget target) const {
        std::vector<PointerEventKind> kinds;
        for (const Delivered& d : delivered)
            if (d.target == target) kinds.push_back(d.kind);
        return kinds;
    }

private:
    // The pointer leads into the vector, so it holds only until widgets is changed.
    FakeWidget* widget(PointerTarget id) {
        for (FakeWidget& w : widgets)
            if (w.id == id) return &w;
        return nullptr;
    }
};

using K = PointerEventKind;
const std::set<K> kAll = {K::Down, K::Up, K::Click, K::BeginDrag, K::Drag, K::EndDrag};
const std::set<K> kButton = {K::Down, K::Up, K::Click};

// Panel (1) holding a wheel (2) with a label (3) that is not a raycast target, and a button (4)
// drawn over the panel's right side.
FakeScene menu() {
    FakeScene scene;
    scene.widgets = {
        {1, 0, {0, 0, 1000, 1000}, true, {}},
        {2, 1, {100, 100, 400, 400}, true, kAll},
        {3, 2, {100, 100, 400, 400}, false, {}},
        {4, 1, {600, 100, 200, 100}, true, kButton},
    };
    return scene;
}

} // namespace

TEST(PointerRouting, DragStaysWithThePressedWidget) {
    FakeScene scene = menu();
    PointerRouter router;
    router.pointerDown(0, {200, 200}, scene);
    router.pointerMove(0, {205, 200}, scene); // below the drag threshold
    router.pointerMove(0, {700, 150}, scene); // over the button now
    router.pointerMove(0, {900, 900}, scene);
    router.pointerUp(0, {900, 900}, scene);

    // The move to (700, 150) gives both BeginDrag and Drag, the next one a second Drag. Up comes
    // before EndDrag, and there is no Click because the release is off the wheel.
    EXPECT_EQ(scene.kindsFor(2),
              (std::vector<K>{K::Down, K::BeginDrag, K::Drag, K::Drag, K::Up, K::EndDrag}));
    EXPECT_TRUE(scene.kindsFor(4).empty());
    // Entry 2 is the first Drag, after Down and BeginDrag. Its position is the current one, while
    // pressPosition stays where the finger went down.
    EXPECT_EQ(scene.delivered[2].position, Vec2(700, 150));
    EXPECT_EQ(scene.delivered[2].pressPosition, Vec2(200, 200));
    EXPECT_FALSE(router.isPressed(0));
}

TEST(PointerRouting, ClickNeedsTheReleaseOverThePressedWidget) {
    struct Case {
        Vec2 release;
        bool cancelled;
        std::vector<K> button;
    };
    // The press is at (640, 140). Releasing at (650, 150) is still on the button, (300, 300) is on
    // the wheel, and the last row repeats the good spot but cancels the press.
    const Case cases[] = {
        {{650, 150}, false, {K::Down, K::Up, K::Click}},
        {{300, 300}, false, {K::Down, K::Up}},
        {{650, 150}, true, {K::Down, K::Up}},
    };
    for (const Case& c : cases) {
        FakeScene scene = menu();
        PointerRouter router;
        router.pointerDown(3, {640, 140}, scene);
        EXPECT_EQ(router.pressedTarget(3), 4u);
        router.pointerUp(3, c.release, scene, c.cancelled);
        EXPECT_EQ(scene.kindsFor(4), c.button) << c.release.x << " cancelled " << c.cancelled;
    }
}

TEST(PointerRouting, PressGoesToTheTopmostTargetAndBubblesToItsHandler) {
    FakeScene scene = menu();
    // A click-only icon (5) of the panel drawn on top of the wheel: it takes the press and the click.
    scene.widgets.push_back({5, 1, {250, 250, 50, 50}, true, {K::Click}});
    // A decoration (6) that is a raycast target without handlers, inside the button.
    scene.widgets.push_back({6, 4, {600, 100, 50, 50}, true, {}});
    PointerRouter router;
    // The icon lacks Down, and the wheel beneath it is a sibling, not a parent, so the wheel gets
    // nothing.
    router.tap({260, 260}, scene);
    // Hits the decoration, whose events climb to its parent, the button.
    router.tap({610, 110}, scene);
    router.tap({50, 50}, scene); // the bare panel handles nothing
    EXPECT_EQ(scene.kindsFor(5), (std::vector<K>{K::Click}));
    EXPECT_TRUE(scene.kindsFor(2).empty());
    EXPECT_EQ(scene.kindsFor(4), (std::vector<K>{K::Down, K::Up, K::Click}));
    // One click on the icon plus three events on the button.
    EXPECT_EQ(scene.delivered.size(), 4u);
}

TEST(PointerRouting, DraggingAListUnderAButtonEndsTheButtonPress) {
    FakeScene scene;
    scene.widgets = {
        {1, 0, {0, 0, 1000, 300}, true, {K::BeginDrag, K::Drag, K::EndDrag}},
        {2, 1, {100, 0, 200, 300}, true, kButton},
    };
    PointerRouter router;
    router.pointerDown(0, {150, 150}, scene);
    // Moving 30 pixels starts a drag. The button has no drag handler, so the list above it in the
    // hierarchy takes it over.
    router.pointerMove(0, {180, 150}, scene);
    router.pointerUp(0, {190, 150}, scene);
    // The release is over the button, but the drag went to another widget, so no Click follows.
    EXPECT_EQ(scene.kindsFor(2), (std::vector<K>{K::Down, K::Up}));
    // The second Drag comes from the release, which is 10 pixels further on than the last move.
    EXPECT_EQ(scene.kindsFor(1), (std::vector<K>{K::BeginDrag, K::Drag, K::Drag, K::EndDrag}));
}

TEST(PointerRouting, FramesOfTouchesAndMouse) {
    FakeScene scene = menu();
    PointerRouter router;
    Input phone;
    phone.setTouchSupported(true);
    // Feeding has to lie between beginFrame and endFeeding, and the router reads the input once
    // the frame is complete.
    const auto frame = [&](Input& input, auto feed) {
        input.beginFrame(1.0f / 60);
        feed(input);
        input.endFeeding();
        router.process(input, scene);
    };
    frame(phone, [](Input& in) { in.feedTouch(0, TouchPhase::Began, {650, 150}); });
    // A frame in which the finger just rests must add no event.
    frame(phone, [](Input&) {});
    frame(phone, [](Input& in) { in.feedTouch(0, TouchPhase::Ended, {650, 150}); });
    // The simulated mouse of the phone's finger is not a second pointer.
    EXPECT_EQ(scene.kindsFor(4), (std::vector<K>{K::Down, K::Up, K::Click}));

    scene.delivered.clear();
    Input desktop;
    frame(desktop, [](Input& in) { in.feedMouseButton(0, true, {200, 200}); });
    frame(desktop, [](Input& in) { in.feedMousePosition({300, 200}); });
    frame(desktop, [](Input& in) { in.feedMouseButton(0, false, {300, 200}); });
    // The wheel handles both press and drag and the release is still over it, so here a Click
    // arrives in spite of the drag.
    EXPECT_EQ(scene.kindsFor(2),
              (std::vector<K>{K::Down, K::BeginDrag, K::Drag, K::Up, K::Click, K::EndDrag}));
}
