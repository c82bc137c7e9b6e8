// Off-screen indicators: the placement maths, the show/hide state, and markers served from the
// pool to targets as they are enabled, under the HUD container.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/hud/add_indicator.h"
#include "game/hud/indicator.h"
#include "game/hud/indicator_manager_set_parent.h"
#include "game/hud/indicator_manager_so.h"
#include "game/hud/indicator_placement.h"
#include "game/world/script_able_pool.h"
#include "tests/game/hud/hud_world.h"

namespace sw {
namespace {

// The projected point has its origin at the bottom left of the screen, and a negative z means the
// target is behind the camera. With a border of 100 on a 1920 x 1080 screen, positions are held to
// x 100..1820 and y 100..980. The far upper-left case leaves the centre along (-9960, 5460), meets
// the left edge near y 1066, and is then clamped to (100, 980).
TEST(IndicatorPlacement, InViewOnTheTargetOutOfViewOnTheBorderPointingAtIt) {
    const Vec2 screen{1920, 1080};
    const struct {
        const char* what;
        Vec3 projected;
        bool inView;
        Vec3 at;
    } cases[] = {
        {"on the right edge: in view, clamped", {1920, 500, 10}, true, {1820, 500, 10}},
        {"in the middle", {900, 400, 10}, true, {900, 400, 10}},
        // no direction: (0.01, 0.01) reaches the top edge first, at x = 960 + 540
        {"straight behind at the centre", {960, 540, -10}, false, {1500, 980, -10}},
        // y 0 counts as 0.01: the right edge, 9.6 px above the middle
        {"straight to the right", {5000, 540, 10}, false, {1820, 549.6f, 10}},
        {"far to the upper left", {-9000, 6000, 10}, false, {100, 980, 10}},
        {"behind, to the left: mirrored to the right", {200, 540, -10}, false, {1820, 549.6f, -10}},
    };
    for (const auto& c : cases) {
        const IndicatorPlacement p = placeIndicator(c.projected, screen, 100);
        EXPECT_EQ(p.inView, c.inView) << c.what;
        EXPECT_NEAR(p.position.x, c.at.x, 0.5f) << c.what;
        EXPECT_NEAR(p.position.y, c.at.y, 0.5f) << c.what;
        // The depth is compared exactly because it has to come through untouched, negative values
        // included.
        EXPECT_EQ(p.position.z, c.at.z) << c.what;
        const Vec3 up = p.rotation * Vec3::up();
        if (c.inView) {
            EXPECT_NEAR(up.y, -1, 1e-4f) << c.what << ": upside down, pointing down at the target";
        }
    }
    // The point is in front of the camera, so its offset from the screen centre is not mirrored:
    // (-9960, 5460) normalizes to about (-0.877, 0.481). The marker's up axis has to follow that
    // line to the true point, not the line to its clamped position.
    const Vec3 d = Vec3{-9000 - 960, 6000 - 540, 0}.normalized();
    const Vec3 pointing = placeIndicator({-9000, 6000, 10}, screen, 100).rotation * Vec3::up();
    EXPECT_NEAR(pointing.x, d.x, 1e-4f);
    EXPECT_NEAR(pointing.y, d.y, 1e-4f);
}

TEST(IndicatorPlacement, ScaleShrinksWithDistanceWithinItsRange) {
    // The expected values agree with 5 / distance held between 0.3 and 1: 10 gives 0.5, 20 would
    // give 0.25 and is raised to 0.3, 4 would give 1.25 and is lowered to 1. Distance 0 has to
    // come out as 1, not as a division by zero.
    const std::pair<float, float> cases[] = {{20, 0.3f}, {4, 1}, {10, 0.5f}, {0, 1}};
    for (auto [distance, scale] : cases)
        EXPECT_FLOAT_EQ(indicatorScale(distance), scale) << distance;
}

// Counts the calls and does nothing else, so a test can tell a repeated call from one that was
// swallowed.
struct CountingAnimation : HideAbleAnimation {
    int shows = 0, hides = 0;
    void show() override { ++shows; }
    void hide() override { ++hides; }
};

TEST(IndicatorBase, HideAndShowRunTheAnimationOnlyOnAChange) {
    test::HudWorld h("indicator-state");
    GameObject& o = h.world().createObject("Marker");
    auto& anim = o.addComponent<CountingAnimation>();
    auto& marker = o.addComponent<Indicator>();
    marker.hideAbleAnimation.reset(&anim);
    // A new marker already counts as visible, so this call must not reach the animation.
    marker.show();
    EXPECT_EQ(anim.shows, 0) << "never hidden";
    marker.hide();
    marker.hide();
    EXPECT_EQ(anim.hides, 1);
    // The flag reads the opposite way to its name: hide() leaves it true, and a marker on view has
    // it false.
    EXPECT_TRUE(marker.isShown) << "true while hidden";
    marker.show();
    EXPECT_EQ(anim.shows, 1);
}

// A camera at the origin looking north over a HUD container, with the indicator pool and manager.
struct Markers {
    // Declared first because the constructor builds the other members' objects and assets through
    // it.
    test::HudWorld h{"indicators"};
    IndicatorManagerSo* manager = nullptr;
    ScriptAblePoolParent* pool = nullptr;
    GameObject* container = nullptr;
    Camera* camera = nullptr;

    Markers() {
        // The three files refer to each other by name: the manager asset to the pool, the pool to
        // the template, and the template's Indicator back to the pool. They are written before the
        // first asset() call so that these references can be resolved.
        h.w.write("templates/Marker.json", R"({ "name": "Marker", "id": "M", "components": [
            { "type": "Image", "fields": { "sprite": "arrow/offscreen" } },
            { "type": "ArrowIndicatorAnimation", "fields": { "image": { "object": "#M", "component": "Image" } } },
            { "type": "Indicator", "fields": { "pool": { "asset": "MarkerPool" },
              "hideAbleAnimation": { "object": "#M", "component": "ArrowIndicatorAnimation" } } } ] })");
        h.w.write(
            "data/MarkerPool.json",
            R"({ "type": "ScriptAblePoolParent", "fields": { "template": { "template": "Marker" } } })");
        h.w.write("data/Markers.json",
                  R"({ "type": "IndicatorManagerSo", "fields": { "pool": { "asset": "MarkerPool" } } })");
        manager = h.world().asset<IndicatorManagerSo>("Markers");
        pool = h.world().asset<ScriptAblePoolParent>("MarkerPool");
        GameObject& cam = h.world().createObject("MainCamera");
        cam.setTag("MainCamera");
        camera = &cam.addComponent<Camera>();
        container = &h.world().createObject("IndicatorContainer", &h.canvas->transform());
        // Kept inactive so that the manager is set before the component is first enabled, and so
        // that each test decides when the container appears.
        container->setActive(false);
        container->addComponent<IndicatorManagerSetParent>().indicatorManagerSo = manager;
    }
    // Makes an enemy whose position and manager are in place before it is enabled, since enabling
    // is what asks for a marker. The marker itself turns up on a later frame, so callers step the
    // world before looking for it.
    GameObject& target(Vec3 at) {
        GameObject& t = h.world().createObject("Enemy");
        t.setActive(false);
        t.transform().setPosition(at);
        t.addComponent<AddIndicator>().indicatorManagerSo = manager;
        t.setActive(true);
        return t;
    }
    // Finds the marker by the target it holds, not by name or order. Returns null while none under
    // the container points at the object.
    Indicator* markerOf(const GameObject& t) {
        for (Indicator* m : container->getComponentsInChildren<Indicator>())
            if (m->target.get() == &t) return m;
        return nullptr;
    }
};

TEST(IndicatorManager, TargetsEnabledBeforeTheContainerGetTheirMarkersOnItsFirstFrame) {
    Markers m;
    GameObject& early = m.target({0, 0, 50});
    GameObject& gone = m.target({0, 0, 60});
    // Withdraws a request that is still waiting. If the queue kept it, the container's first frame
    // would hand out two markers instead of one.
    gone.setActive(false);
    EXPECT_EQ(m.pool->handedOut(), 0) << "no container yet: the requests wait";
    m.container->setActive(true);
    m.h.frames(1);
    EXPECT_NE(m.markerOf(early), nullptr);
    EXPECT_EQ(m.pool->handedOut(), 1) << "the target disabled meanwhile got none";
}

TEST(IndicatorManager, AMarkerRidesTheBorderAndGoesBackWhenItsTargetIsDisabled) {
    Markers m;
    m.container->transform().setLocalScale({0.5f, 0.5f, 0.5f}); // as under a canvas on a small screen
    m.container->setActive(true);
    m.h.frames(1);
    // At 400 across and 50 ahead the target lies about 83 degrees off the camera's axis, so its
    // marker belongs on the right-hand border.
    GameObject& enemy = m.target({400, 0, 50}); // far to the right of the view
    m.h.frames(2);
    Indicator* marker = m.markerOf(enemy);
    ASSERT_NE(marker, nullptr);
    const Vec2 size = m.camera->pixelSize();
    const Vec3 at = marker->transform().position();
    EXPECT_NEAR(at.x, size.x - 100, 0.5f);
    // The height is checked as a range because the test is about the right border, where x is
    // fixed at 100 pixels from the edge.
    EXPECT_GE(at.y, 100);
    EXPECT_LE(at.y, size.y - 100);
    // The container is scaled to 0.5, yet the marker's local scale has to be exactly one after it
    // is taken from the pool and parented.
    EXPECT_EQ(marker->transform().localScale(), Vec3::one())
        << "its own size, not the 3D target's world scale";

    enemy.setActive(false);
    // The marker goes back during the next frame's step, not inside setActive().
    m.h.frames(1);
    EXPECT_FALSE(marker->gameObject().activeSelf());
    EXPECT_EQ(m.pool->givenBack(), 1);

    enemy.setActive(true); // taken again: the marker it gets was hidden when it went back
    m.h.frames(1);
    Indicator* again = m.markerOf(enemy);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isShown) << "setting a target shows it";
    EXPECT_TRUE(again->image->enabled());
    // Still one marker made in total, so the second request was served by the one given back.
    EXPECT_EQ(m.pool->created(), 1);
}

// A still marker is not written again each frame; one that something else moved is placed back at
// its next frame.
TEST(IndicatorManager, AStillMarkerMovedFromOutsideIsPlacedBack) {
    Markers m;
    m.container->setActive(true);
    m.h.frames(1);
    GameObject& enemy = m.target({400, 0, 50});
    m.h.frames(2);
    Indicator* marker = m.markerOf(enemy);
    ASSERT_NE(marker, nullptr);
    Transform& t = marker->transform();
    // Copies, not references, so they still hold the placed values after the transform is
    // overwritten below.
    const Vec3 at = t.position();
    const Quat turn = t.rotation();
    t.setPosition({1, 2, 0});
    t.setRotation(Quat::identity());
    m.h.frames(1);
    // Exact equality: the marker has to return to the very same values, not to somewhere near
    // them.
    EXPECT_EQ(t.position(), at);
    EXPECT_EQ(t.rotation(), turn);
}

// A marker whose target and camera stand still keeps its place; a change to either moves it.
TEST(IndicatorManager, AStillMarkerFollowsAnyChangeOfItsTargetOrCamera) {
    // Each entry changes one input of the placement. The marker has to notice the change although
    // it is not rewritten while nothing moves.
    const struct {
        const char* change;
        void (*apply)(Camera&, GameObject&);
    } cases[] = {
        {"camera moved",
         [](Camera& c, GameObject&) {
             c.transform().setPosition({1, 0, 0});
         }},
        {"camera zoomed", [](Camera& c, GameObject&) { c.fieldOfView = 40; }},
        {"viewport halved",
         [](Camera& c, GameObject&) {
             c.viewportRect = {0, 0, 0.5f, 1};
         }},
        {"screen turned",
         [](Camera& c, GameObject&) { c.world().screen() = {.width = 1920, .height = 1080}; }},
        {"target moved",
         [](Camera&, GameObject& t) {
             t.transform().setPosition({7, 0, 50});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // A new world for each case, so one change cannot hide or cause the effect of the next.
        Markers m;
        m.container->setActive(true);
        m.h.frames(1);
        // About 5.7 degrees off the axis. It must not sit in the exact centre, because zooming
        // scales the offset from the centre and a centred marker would stay put.
        GameObject& enemy = m.target({5, 0, 50}); // in view, right of the centre
        m.h.frames(2);
        Indicator* marker = m.markerOf(enemy);
        ASSERT_NE(marker, nullptr);
        const Vec3 before = marker->transform().position();
        // An idle frame first: it shows that the marker had settled, so the difference checked
        // below comes from the change alone.
        m.h.frames(1);
        EXPECT_EQ(marker->transform().position(), before);
        c.apply(*m.camera, enemy);
        m.h.frames(1);
        EXPECT_NE(marker->transform().position().x, before.x);
    }
}

TEST(IndicatorManager, AReleasedAndRetakenTargetKeepsOneMarker) {
    Markers m;
    m.container->setActive(true);
    m.h.frames(1);
    GameObject& enemy = m.target({400, 0, 50});
    // The disable and the second enable fall between two steps, so the manager meets a request,
    // its withdrawal and a new request together. Exactly one marker may be out afterwards.
    enemy.setActive(false);
    enemy.setActive(true); // within one frame, as a pool hands the same copy out again
    m.h.frames(2);
    EXPECT_EQ(m.pool->outCount(), 1);
}

} // namespace
} // namespace sw
