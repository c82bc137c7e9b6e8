/*
 * Feeds touches, mouse input, axis values and pointer events into an engine and checks what the
 * steering code makes of them. In the gesture tests a drag becomes a heading angle, the boat
 * controller turns and moves the boat by it, and the joystick images, the drag marker and the
 * target asset are read after the frames have run. Input counts for the frame it is fed in, so
 * results are checked right after that frame. The wheel tests call their handlers directly or set
 * an axis, and end with the fields written to a snapshot.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/anim.h"
#include "engine/data/data.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/ui.h"
#include "game/game_types.h"
#include "game/player/boat_steering_wheel.h"
#include "game/player/finger_gestures.h"
#include "game/player/player_boat_controller.h"
#include "game/player/set_target.h"
#include "game/player/show_speed_line_based_on_acceleration.h"
#include "game/player/show_touch_based_on_figure_gesture.h"
#include "game/player/steering_wheel.h"

using namespace sw;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A phone held in portrait: touches, a canvas with the joystick images, the gesture component,
// and a boat steered by it.
struct Phone {
    // The engine comes first because the two references below are bound from it, and members are
    // initialized in the order they are declared.
    Engine engine;
    World& world = engine.world();
    Input& input = engine.input();
    FingerGestures* gestures = nullptr;
    Image* ring = nullptr;
    Image* knob = nullptr;
    TargetSo* target = nullptr;
    GameObject* boat = nullptr;
    PlayerBoatController* controller = nullptr;

    Phone() {
        GameObject& canvasObject = world.createObject("InGameUICanvas");
        Canvas& canvas = canvasObject.addComponent<Canvas>();
        ring = &world.createObject("JoystickRing", &canvasObject.transform()).addComponent<Image>();
        knob = &world.createObject("JoystickKnob", &canvasObject.transform()).addComponent<Image>();
        GameObject& touchObject = world.createObject("TouchInput");
        gestures = &touchObject.addComponent<FingerGestures>();
        gestures->canvas = &canvas;
        gestures->growBackGround = ring;
        gestures->courserImage = knob;
        // The world takes ownership of the asset and hands back a more general reference. The
        // unchecked cast holds because the asset is created as a TargetSo in the same statement.
        target = &static_cast<TargetSo&>(world.addAsset("PlayerTarget", std::make_unique<TargetSo>()));
        boat = &world.createObject("PlayerBoat");
        boat->addComponent<SetTarget>().target = target;
        controller = &boat->addComponent<PlayerBoatController>();
        controller->fingerGestures = gestures;
    }
    // Runs one 1/60 s frame and feeds the input from inside its callback. An empty function means
    // a frame without new input; it has to be tested first, since calling an empty std::function
    // throws.
    void frame(const std::function<void()>& feed = {}) {
        engine.frame(kFrame, [&](Input&) {
            if (feed) feed();
        });
    }
    // One call is one whole frame with one finger event. Two fingers in the same frame need a
    // single frame() call that feeds both.
    void touch(TouchPhase phase, Vec2 at, int finger = 0) {
        frame([&] { input.feedTouch(finger, phase, at); });
    }
    // Rounds to the nearest frame count, because 1/60 is not exact in a float and cutting off the
    // fraction could lose a frame. For example, 30 s gives 1800 frames.
    void idle(float seconds) {
        for (int i = 0; i < int(std::lround(seconds / kFrame)); ++i)
            frame();
    }
};

} // namespace

TEST(TouchSteering, DragToTheRightTurnsTheBoatToNinetyAndItSailsAtRestSpeed) {
    Phone phone;
    phone.touch(TouchPhase::Began, {540, 960});
    // Ten steps of 20 pixels end at x = 740 with y unchanged, so the drag vector is (200, 0),
    // which is a heading of 90.
    for (int i = 1; i <= 10; ++i)
        phone.touch(TouchPhase::Moved, {540.0f + 20.0f * float(i), 960});
    phone.touch(TouchPhase::Ended, {740, 960});
    EXPECT_FLOAT_EQ(phone.gestures->angle, 90.0f);
    // Gives the boat time to finish its turn and settle to its rest speed; measuring earlier would
    // mix the turn into the distance.
    phone.idle(30.0f);
    EXPECT_FLOAT_EQ(phone.gestures->angle, 90.0f) << "the heading stays after the finger lifts";
    const Transform& t = phone.boat->transform();
    EXPECT_NEAR(t.eulerAngles().y, 90.0f, 0.01f);
    const Vec3 before = t.position();
    const float distanceBefore = phone.target->distance;
    phone.idle(1.0f);
    // At heading 90 the whole second of travel goes into +x and none into z. The distance in the
    // target asset must grow by the same 11.25.
    EXPECT_NEAR(t.position().x - before.x, 11.25f, 0.01f);
    EXPECT_NEAR(t.position().z - before.z, 0.0f, 0.01f);
    EXPECT_NEAR(phone.target->distance - distanceBefore, 11.25f, 0.01f);
}

TEST(TouchSteering, HeadingsFollowTheScreenDirectionOfTheDrag) {
    struct Case {
        Vec2 to;
        float angle;
    };
    // Headings count clockwise from screen-up: left is -90, and (100, 100) up and to the right is
    // 45. Straight down comes out as -180, not 180.
    const Case cases[] = {{{440, 960}, -90}, {{540, 860}, -180}, {{540, 1060}, 0}, {{640, 1060}, 45}};
    for (const Case& c : cases) {
        // A new phone for each case, so that no heading carries over from the one before.
        Phone phone;
        phone.touch(TouchPhase::Began, {540, 960});
        phone.touch(TouchPhase::Moved, c.to);
        EXPECT_NEAR(phone.gestures->angle, c.angle, 1e-3f) << c.to.x << "," << c.to.y;
    }
}

TEST(TouchSteering, ATapRaisesStartAndKeepsTheHeading) {
    Phone phone;
    // A start value other than 0 makes an unwanted reset of the heading visible.
    phone.gestures->angle = 30.0f;
    std::vector<std::tuple<Vec2, Vec2, float>> raised;
    phone.gestures->onInputStart.addListener(ListenerKey::tagged(&raised, 0),
                                             [&](Vec2 a, Vec2 b, float v) { raised.emplace_back(a, b, v); });
    phone.touch(TouchPhase::Began, {100, 200});
    phone.touch(TouchPhase::Ended, {100, 200});
    // The two frames of the tap raise the event twice. The assert also guards the access to the
    // first entry, whose two points are both the touch position and whose value is 0.
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[0], std::make_tuple(Vec2{100, 200}, Vec2{100, 200}, 0.0f));
    EXPECT_EQ(phone.gestures->angle, 30.0f);
    // A drag that comes back onto its start has no direction: the heading stays.
    phone.touch(TouchPhase::Began, {100, 200});
    phone.touch(TouchPhase::Moved, {100, 200});
    EXPECT_EQ(phone.gestures->angle, 30.0f);
}

TEST(TouchSteering, OnlyTheFirstFingerSteers) {
    Phone phone;
    phone.touch(TouchPhase::Began, {540, 960});
    // Finger 0 is fed again as stationary so that it stays down while finger 1 arrives and moves.
    phone.frame([&] {
        phone.input.feedTouch(0, TouchPhase::Stationary, {540, 960});
        phone.input.feedTouch(1, TouchPhase::Began, {100, 100});
    });
    phone.frame([&] {
        phone.input.feedTouch(0, TouchPhase::Stationary, {540, 960});
        phone.input.feedTouch(1, TouchPhase::Moved, {100, 400});
    });
    // Measured from the start of finger 0, the point (100, 400) would give about -142, so a
    // heading of 0 shows that the two fingers are not mixed.
    EXPECT_EQ(phone.gestures->angle, 0.0f);
    // The drag still counts from where finger 0 went down: (740 - 540, 0) is 90.
    phone.frame([&] { phone.input.feedTouch(0, TouchPhase::Moved, {740, 960}); });
    EXPECT_FLOAT_EQ(phone.gestures->angle, 90.0f);
}

TEST(TouchSteering, RingGrowsWithTheDragAndShrinksBackAfterRelease) {
    Phone phone;
    Transform& ring = phone.ring->transform();
    phone.touch(TouchPhase::Began, {540, 960});
    EXPECT_EQ(ring.position(), Vec3(540, 960, 0));
    EXPECT_TRUE(phone.knob->enabled());
    EXPECT_EQ(phone.knob->transform().position(), Vec3(540, 960, 0)) << "the knob shows at the touch at once";
    phone.touch(TouchPhase::Moved, {545, 960}); // shorter than minDistance
    EXPECT_FLOAT_EQ(ring.localScale().x, 1.0f);
    phone.touch(TouchPhase::Moved, {595, 960}); // half way through 10..100
    // The drag is 55 pixels, so the ratio is (55 - 10) / (100 - 10) = 0.5, and the scale, which
    // runs from 1 to 2, becomes 1.5.
    EXPECT_FLOAT_EQ(ring.localScale().x, 1.5f);
    // Knob: the smaller of half the ring scale and the drag length, times maxDistance.
    EXPECT_NEAR(phone.knob->transform().position().x, 540.0f + 0.75f * 100.0f, 1e-3f);
    phone.touch(TouchPhase::Moved, {1040, 960}); // beyond maxDistance
    // The drag of 500 pixels is held to a ratio of 1, so the ring stops at twice its size.
    EXPECT_FLOAT_EQ(ring.localScale().x, 2.0f);
    EXPECT_TRUE(phone.ring->enabled());
    phone.touch(TouchPhase::Ended, {1040, 960});
    phone.frame(); // no touch: the knob hides, the ring starts shrinking
    EXPECT_FALSE(phone.knob->enabled());
    EXPECT_LT(ring.localScale().x, 2.0f);
    // Shrinking from 2 to 1 takes about 10 s, and the rest is margin. The ring must stop at 1 and
    // hide there, not shrink further.
    phone.idle(10.5f); // 1 scale unit at 0.1 per second
    EXPECT_FLOAT_EQ(ring.localScale().x, 1.0f);
    EXPECT_FALSE(phone.ring->enabled());
    phone.touch(TouchPhase::Began, {200, 300}); // the next drag: not where the last one left it
    EXPECT_EQ(phone.knob->transform().position(), Vec3(200, 300, 0));
}

TEST(TouchSteering, AnEmptyDragRangeKeepsTheLastRingSize) {
    Phone phone;
    phone.touch(TouchPhase::Began, {540, 960});
    phone.touch(TouchPhase::Moved, {595, 960});
    EXPECT_FLOAT_EQ(phone.ring->transform().localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(phone.gestures->getDistanceRatio(), 0.5f);
    // With both limits at 40 the ratio would be (160 - 40) / 0. The ring keeps its 1.5, and the
    // knob and the ratio must stay finite.
    phone.gestures->minDistance = phone.gestures->maxDistance = 40;
    phone.touch(TouchPhase::Moved, {700, 960});
    const Vec3 scale = phone.ring->transform().localScale();
    EXPECT_FLOAT_EQ(scale.x, 1.5f);
    EXPECT_TRUE(phone.knob->transform().position().isFinite());
    EXPECT_TRUE(std::isfinite(phone.gestures->getDistanceRatio()));
}

TEST(TouchSteering, NothingHappensWithoutACanvas) {
    Phone phone;
    // The same drag would give 90 with a canvas, so a heading of 0 shows that the touches were
    // ignored.
    phone.gestures->canvas = nullptr;
    phone.touch(TouchPhase::Began, {540, 960});
    phone.touch(TouchPhase::Moved, {740, 960});
    EXPECT_EQ(phone.gestures->angle, 0.0f);
}

TEST(TouchSteering, MouseDragSteersOnDevicesWithoutTouch) {
    Phone phone;
    phone.input.setTouchSupported(false);
    // The press fixes the start of the drag, so it needs a frame of its own before the move. The
    // drag is then (0, -200), straight down.
    phone.frame([&] { phone.input.feedMouseButton(0, true, {300, 300}); });
    phone.frame([&] { phone.input.feedMousePosition({300, 100}); });
    EXPECT_NEAR(phone.gestures->angle, -180.0f, 1e-3f);
    // Held still: the drag update runs again with the same vector.
    phone.frame();
    EXPECT_NEAR(phone.gestures->angle, -180.0f, 1e-3f);
    phone.frame([&] { phone.input.feedMouseButton(0, false, {300, 100}); });
    phone.frame();
    EXPECT_FALSE(phone.knob->enabled());
}

TEST(DragMarker, SitsBesideTheBoatAlongTheDragAndFades) {
    Phone phone;
    // Away from the origin, a marker placed at the bare offset instead of beside the boat would
    // fail the checks.
    phone.boat->transform().setPosition({10, 0, 20});
    GameObject& markerObject = phone.world.createObject("DirectionMarker");
    auto& sprite = markerObject.addComponent<SpriteRenderer>();
    // The object stays inactive while the marker is added and its fields are set, so that it is
    // first enabled with all its references in place.
    markerObject.setActive(false);
    auto& marker = markerObject.addComponent<ShowTouchBasedOnFigureGesture>();
    marker.figureGesture = phone.gestures;
    marker.targetSo = phone.target;
    marker.spriteRenderer = &sprite;
    marker.range = 3;
    marker.tweenSettings.startValue = Color::white();
    marker.tweenSettings.endValue = Color::white().withAlpha(0);
    marker.tweenSettings.timing.duration = 0.5f;
    markerObject.setActive(true);
    EXPECT_EQ(sprite.color.a, 0.0f) << "starts faded";
    phone.touch(TouchPhase::Began, {540, 960});
    phone.touch(TouchPhase::Moved, {740, 960});
    // The boat can move during the frames above, so the marker is compared with its current
    // position: range 3 at heading 90 is an offset of (3, 0).
    const Vec3 boat = phone.boat->transform().position();
    const Vec3 at = markerObject.transform().position();
    EXPECT_NEAR(at.x - boat.x, 3.0f, 0.01f);
    EXPECT_NEAR(at.z - boat.z, 0.0f, 0.01f);
    EXPECT_NEAR(markerObject.transform().eulerAngles().y, 90.0f, 0.01f);
    EXPECT_GT(sprite.color.a, 0.5f);
    phone.touch(TouchPhase::Ended, {740, 960});
    // One second is twice the tween duration of 0.5 s, so the fade has ended.
    phone.idle(1.0f);
    EXPECT_NEAR(sprite.color.a, 0.0f, 1e-4f);
    markerObject.setActive(false);
    EXPECT_EQ(phone.gestures->onInputStart.listenerCount(), 0u) << "unsubscribed when disabled";
}

TEST(SpeedLines, ShowOnlyWhileTheBoatIsPushedBeyondRest) {
    Phone phone;
    GameObject& lines = phone.world.createObject("SpeedLines");
    auto& emitter = lines.addComponent<ParticleEmitter>();
    auto& show = lines.addComponent<ShowSpeedLineBasedOnAcceleration>();
    show.playerBoatController = phone.controller;
    show.visualEffect = &emitter;
    // Called by hand once the controller and emitter are set. The threshold then reads 1.5, the
    // acceleration at which the boat rests.
    show.onLoaded();
    EXPECT_EQ(show.activeAfter, 1.5f);
    EXPECT_FALSE(emitter.enabled());
    phone.controller->acceleration = 2.0f;
    phone.frame();
    EXPECT_TRUE(emitter.enabled());
    // The rate is compared with the acceleration as it stands after the frame, not with 2.0,
    // because the value eases back towards rest.
    EXPECT_FLOAT_EQ(emitter.settings.rateOverTime, 20.0f * phone.controller->acceleration);
    // Wind gone: back to rest at 0.5 per second, and at exactly the threshold the lines are off.
    phone.idle(1.1f);
    // The surplus of 0.5 is used up in 1 s, and the exact comparison shows that the value lands on
    // rest without passing it.
    EXPECT_EQ(phone.controller->acceleration, 1.5f);
    EXPECT_FALSE(emitter.enabled());
}

TEST(SteeringWheelInput, AxisTurnsTheWheelAndReleaseBringsItBack) {
    Phone phone;
    GameObject& wheelObject = phone.world.createObject("SteeringWheel");
    requireRect(wheelObject);
    auto& wheel = wheelObject.addComponent<controllers::boat::SteeringWheel>();
    wheel.onLoaded();
    // The axis is set once and keeps its value through the 120 frames below, until it is set to 0.
    phone.frame([&] { phone.input.setAxisInput(Input::kHorizontal, 1); });
    for (int i = 0; i < 120; ++i)
        phone.frame();
    EXPECT_GT(wheel.angle, 100.0f);
    EXPECT_LE(wheel.angle, 200.0f);
    EXPECT_NEAR(wheel.normalized, wheel.angle / 200.0f, 1e-5f);
    // A clockwise turn is a negative z rotation, and Euler angles read back from 0 to 360: a wheel
    // angle of 150 reads as 210.
    EXPECT_NEAR(wheelObject.transform().localEulerAngles().z, 360.0f - wheel.angle, 1e-2f);
    phone.frame([&] { phone.input.setAxisInput(Input::kHorizontal, 0); });
    phone.idle(2.0f);
    EXPECT_EQ(wheel.angle, 0.0f);
    // At rest, a turn written from outside is put back at the next frame.
    const Quat rest = wheelObject.transform().localRotation();
    wheelObject.transform().setLocalEulerAngles({0, 0, 45});
    phone.frame();
    EXPECT_EQ(wheelObject.transform().localRotation(), rest);
}

TEST(SteeringWheelInput, PointerCirclingTurnsBothWheelsClockwise) {
    Phone phone;
    GameObject& wheelObject = phone.world.createObject("SteeringWheel");
    wheelObject.transform().setPosition({500, 500, 0});
    requireRect(wheelObject);
    auto& wheel = wheelObject.addComponent<controllers::boat::SteeringWheel>();
    wheel.onLoaded();
    PointerEventData e;
    // Straight above the centre is pointer angle 0, so moving to the right of it is a quarter
    // turn, +90.
    e.position = {500, 600};
    wheel.onPointerDown(e);
    e.position = {600, 500};
    wheel.onDrag(e);
    EXPECT_NEAR(wheel.angle, 90.0f, 1e-3f);
    // About 7 pixels from the centre, where a tiny movement would swing the pointer angle widely.
    e.position = {505, 505}; // inside the dead zone: no turn
    wheel.onDrag(e);
    EXPECT_NEAR(wheel.angle, 90.0f, 1e-3f);
    e.position = {400, 500};
    wheel.onPointerUp(e);
    EXPECT_FALSE(wheel.wheelBeingHeld);

    GameObject& olderObject = phone.world.createObject("OlderWheel");
    olderObject.transform().setPosition({500, 500, 0});
    auto& image = olderObject.addComponent<Image>();
    auto& older = olderObject.addComponent<SteeringWheel>();
    older.UI_Element = &image;
    // The relay is on the wheel's object once this frame has run. The handlers are then called
    // directly, without passing through it.
    phone.frame();
    ASSERT_NE(olderObject.getComponent<PointerRelay>(), nullptr);
    e.position = {500, 600};
    older.pressed(e);
    // A full circle and a quarter: 90, 180, 270, 360, 450. The offsets of 0.001 keep the bottom
    // point on the right half and the top point on the left half, because the half decides which
    // way a change of the unsigned angle turns the wheel.
    for (Vec2 p : {Vec2{600, 500}, Vec2{500.001f, 400}, Vec2{400, 500}, Vec2{499.999f, 600}, Vec2{600, 500}})
        older.dragged(PointerEventData{0, p});
    EXPECT_NEAR(older.wheelAngle, 450.0f, 0.1f);
    older.released(PointerEventData{0, {600, 500}});
    // Release takes off the whole turn: 450 - 360 = 90.
    EXPECT_NEAR(older.wheelAngle, 90.0f, 0.1f);
    // Looks up the wheel of this type in the given world; the boat wheel made above is a different
    // class.
    EXPECT_EQ(SteeringWheel::instance(phone.world), &older);

    // Snapshots carry the run-time fields of both wheels.
    Registry registry;
    registerGameTypes(registry);
    WriteContext ctx(phone.world, registry);
    const DataValue fields = registry.writeFields(*registry.typeOf(wheel), &wheel, ctx);
    EXPECT_EQ(fields.find("_center")->write(0), "[500,500]");
    // The last point, (400, 500), lies left of the centre and still reads 90, since the angle has
    // no sign.
    EXPECT_NEAR(fields.find("_lastWheelAngle")->asNumber(), 90.0, 1e-3); // unsigned, from screen-up
    const DataValue olderFields = registry.writeFields(*registry.typeOf(older), &older, ctx);
    for (const char* name : {"rectT", "centerPoint", "wheelPrevAngle"})
        EXPECT_NE(olderFields.find(name), nullptr) << name;
    EXPECT_NEAR(olderFields.find("wheelPrevAngle")->asNumber(), 90.0, 0.1);
}
