/*
 * Builds small worlds, steps them at 60 frames a second and checks what the animation system does
 * to transforms, colours, plain floats and particles. Most tests share a fixture that joins a
 * world to its animation system: they set up an object, start a clip, tween or emitter, step for a
 * chosen time and read the result. The probes stand in for real components and record the events
 * or values they are given. The last two tests put the same actions to two worlds, one with the
 * frame shortcuts and one without, and require equal results after each frame.
 */
#include <gtest/gtest.h>

#include "engine/render/text_renderer.h"

#include "engine/anim/anim.h"
#include "engine/core/world.h"
#include "tests/engine/anim/press_controller.h"

using namespace sw;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Stands in for a menu button: counts the end of its press animation.
struct PressProbe : Component, AnimationEventReceiver {
    // Counts only the event that marks the end of the press, while events keeps the name of each
    // event in order of arrival.
    int finished = 0;
    std::vector<std::string> events;
    void onAnimationEvent(const ClipEvent& e) override {
        events.push_back(e.function);
        if (e.function == "CallOnAnimationFinished") ++finished;
    }
};

// Stands in for a UI image.
struct TintProbe : Component, Tintable, Fillable {
    // Colour and fill both start at full, so a linear tween to clear or to zero must read 0.5
    // halfway.
    Color color = Color::white();
    float fill = 1;
    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }
    float fillFraction() const override { return fill; }
    void setFillFraction(float f) override { fill = f; }
};

// Steps whole frames, rounded to the nearest: 0.1 s gives 6 and 0.12 s gives 7. Without the added
// half, a quotient just under 6 would be cut to 5.
void run(World& world, float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i)
        world.step(kFrame);
}

// The world is declared first because the animation system is built on it; members are destroyed
// in reverse, so the system goes before its world.
struct AnimWorld : ::testing::Test {
    World world;
    AnimationSystem animation{world};
};

} // namespace

// With the time scale at 0, only the unscaled update mode can move this clip, as a button on a
// pause screen needs.
TEST_F(AnimWorld, ButtonPressEndsInRealTimeWhileGameTimeIsStopped) {
    GameObject& button = world.createObject("ContinueButton");
    Animator& animator = button.addComponent<Animator>();
    animator.controller = test::pressController();
    animator.updateMode = AnimatorUpdateMode::UnscaledTime;
    PressProbe& probe = button.addComponent<PressProbe>();
    world.time().setTimeScale(0);

    animator.setTrigger("Press");
    // 6 frames are 0.1 s, the middle of the 0.2 s clip, where the scale is at its smallest.
    run(world, 0.1f);
    EXPECT_NEAR(button.transform().localScale().x, 0.9f, 0.01f);
    EXPECT_EQ(probe.finished, 0);
    // 7 more frames make 13, about 0.217 s, just past the end of the clip.
    run(world, 0.12f);
    EXPECT_EQ(probe.finished, 1);
    EXPECT_NEAR(button.transform().localScale().y, 1, 1e-4f);
    // A further second shows that the end event is raised once and not again while the animator
    // rests in Idle.
    run(world, 1);
    EXPECT_EQ(probe.finished, 1);
    EXPECT_EQ(animator.currentState().name, "Idle");
    EXPECT_FLOAT_EQ(animator.clipLength("ButtonPress"), 0.2f);
}

TEST_F(AnimWorld, GameTimeAnimatorHoldsWhileTimeScaleIsZero) {
    GameObject& button = world.createObject("ShopButton");
    Animator& animator = button.addComponent<Animator>();
    animator.controller = test::pressController();
    PressProbe& probe = button.addComponent<PressProbe>();
    int raised = 0;
    // Listens on the animator itself, so that the test covers both ways a clip event is delivered:
    // to a receiver component and to this listener.
    animator.onClipEvent.addListener(ListenerKey::tagged(&raised, 0), [&](const ClipEvent&) { ++raised; });
    world.time().setTimeScale(0);
    // The trigger is set while the clock stands still. It must neither play now nor be lost,
    // because the press has to happen once time runs again.
    animator.setTrigger("Press");
    run(world, 1);
    EXPECT_EQ(probe.finished, 0);
    world.time().setTimeScale(1);
    // 15 frames are 0.25 s, enough for the whole 0.2 s clip only if the stopped second neither
    // used up the trigger nor counted as played time.
    run(world, 0.25f);
    EXPECT_EQ(probe.finished, 1);
    EXPECT_EQ(raised, 1);
}

TEST_F(AnimWorld, SpeedScalesTheAnimatorClock) {
    GameObject& button = world.createObject("Button");
    Animator& animator = button.addComponent<Animator>();
    animator.controller = test::pressController();
    animator.speed = 2;
    PressProbe& probe = button.addComponent<PressProbe>();
    animator.setTrigger("Press");
    // 7 frames are about 0.117 s. At double speed that is 0.233 s of clip time, past the end at
    // 0.2 s; at normal speed the clip would be little more than half done.
    run(world, 0.11f);
    EXPECT_EQ(probe.finished, 1);
}

TEST_F(AnimWorld, ClipsDriveChildrenByPathAndTheirColour) {
    GameObject& panel = world.createObject("Notice");
    GameObject& body = world.createObject("Body", &panel.transform());
    GameObject& title = world.createObject("Title", &body.transform());
    TintProbe& tint = title.addComponent<TintProbe>();
    // No curve of the clip touches the position, so this value has to survive the animation.
    panel.transform().setLocalPosition({3, 4, 5});

    AnimatorController c;
    AnimationClip open;
    open.name = "OptionsMenuOpen";
    // Paths start at the animator's own object, and an empty path means that object. The last
    // curve names a child that does not exist: it must be logged and must not stop the other two.
    open.curves = {{"Body/Title", AnimProperty::ColorA, Curve::linear(0, 0, 1, 1)},
                   {"", AnimProperty::RotationZ, Curve::linear(0, 0, 1, 90)},
                   {"Missing/Child", AnimProperty::PositionX, Curve::constant(1)}};
    c.clips.push_back(open);
    AnimLayer layer;
    // Idle names no clip, so nothing plays until the other state is asked for.
    layer.states = {{"Idle", ""}, {"OptionsMenuOpen", "OptionsMenuOpen"}};
    c.layers.push_back(layer);

    Animator& animator = panel.addComponent<Animator>();
    animator.controller = c;
    animator.play("OptionsMenuOpen");
    // Half of the one-second curves: alpha reaches 0.5 and the rotation 45 degrees.
    run(world, 0.5f);
    EXPECT_NEAR(tint.color.a, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(tint.color.r, 1); // other channels untouched
    EXPECT_NEAR(panel.transform().localEulerAngles().z, 45, 0.5f);
    EXPECT_EQ(panel.transform().localPosition(), Vec3(3, 4, 5));
    EXPECT_TRUE(world.log().contains("Missing/Child"));

    // An unknown state, and below it an unknown trigger, end up in the log under their names, so a
    // misspelt one can be found.
    animator.play("NoSuchState");
    EXPECT_TRUE(world.log().contains("NoSuchState"));
    animator.setTrigger("Nope");
    EXPECT_TRUE(world.log().contains("trigger 'Nope'"));
}

TEST_F(AnimWorld, DestroyedAnimatedObjectIsDroppedSafely) {
    GameObject& button = world.createObject("Button");
    Animator& animator = button.addComponent<Animator>();
    animator.controller = test::pressController();
    animator.setTrigger("Press");
    // 3 frames are 0.05 s, so the object is destroyed in the middle of its 0.2 s clip.
    run(world, 0.05f);
    world.destroy(button);
    // These steps are the real check: a system that still held the destroyed animator would use it
    // here. There is no value left to compare.
    run(world, 0.5f);
    SUCCEED();
}

TEST_F(AnimWorld, TweensRunInTheLateStepOnTheirTimeBase) {
    GameObject& marker = world.createObject("Marker");
    TintProbe& image = marker.addComponent<TintProbe>();
    TweenTiming real;
    real.duration = 0.5f;
    real.ease = Ease::Linear;
    real.useRealTime = true;
    // Differs from the other timing in its clock alone, so a difference between the tweens comes
    // from the time base.
    TweenTiming game = real;
    game.useRealTime = false;
    world.time().setTimeScale(0);
    Tween fade = tweens(world).play(tweenColor(image, Color::clear(), real));
    Tween grow = tweens(world).play(tweenLocalScale(marker.transform(), 2, game));
    Tween fill = tweens(world).play(tweenFill(image, 0, real));
    // 15 frames are half of the 0.5 s duration. The two tweens on real time stand at 0.5, while
    // the one on game time has not moved the scale.
    run(world, 0.25f);
    EXPECT_NEAR(image.color.a, 0.5f, 0.02f);
    EXPECT_NEAR(image.fill, 0.5f, 0.02f);
    EXPECT_EQ(marker.transform().localScale(), Vec3::one());
    // 18 more frames make 0.55 s, past the duration, so both tweens on real time are finished and
    // their handles dead. The scale tween is still alive, waiting for game time.
    run(world, 0.3f);
    EXPECT_FALSE(fade.isAlive());
    EXPECT_FALSE(fill.isAlive());
    EXPECT_TRUE(grow.isAlive());
}

TEST_F(AnimWorld, TweenOfADestroyedObjectStopsWithoutCompleting) {
    GameObject& coin = world.createObject("CoinPopUp");
    TweenTiming timing;
    timing.duration = 1;
    bool completed = false;
    Tween t = tweens(world).play(
        tweenLocalPosition(coin.transform(), {0, 5, 0}, timing).onComplete([&] { completed = true; }));
    run(world, 0.2f);
    world.destroy(coin);
    run(world, 0.1f);
    EXPECT_FALSE(t.isAlive());
    // Completing a dead tween must do nothing; in particular it must not call the completion
    // callback for an object that is gone.
    t.complete();
    // Longer than the rest of the one-second tween, so a callback that was merely late would show
    // up too.
    run(world, 2);
    EXPECT_FALSE(completed);
}

TEST_F(AnimWorld, FloatTweenFromSettingsWithAPulseThatEndsWhereItStarted) {
    GameObject& label = world.createObject("KillCountText");
    float fontSize = 40;
    FloatTweenSettings pulse;
    // The start is read through the getter when the tween plays, so this pulse starts from 40.
    pulse.startFromCurrent = true;
    pulse.endValue = 50;
    pulse.timing.duration = 0.2f;
    // Two cycles in Yoyo mode go there and back: 40 to 50 in the first 0.2 s, then 50 to 40.
    pulse.timing.cycles = 2;
    pulse.timing.cycleMode = CycleMode::Yoyo;
    Tween t = tweens(world).play(tweenFloat(
        label, pulse, [&] { return fontSize; }, [&](float v) { fontSize = v; }));
    // 12 frames are 0.2 s, the end of the first cycle and so the peak of the pulse.
    run(world, 0.2f);
    EXPECT_NEAR(fontSize, 50, 0.5f);
    t.complete(); // a new pulse completes the old one: it lands back on the start size
    EXPECT_FLOAT_EQ(fontSize, 40);
}

TEST_F(AnimWorld, TextInTheSceneFadesUnderAColourTween) {
    GameObject& label = world.createObject("FloatingCoinText");
    TextRenderer& text = label.addComponent<TextRenderer>();
    TweenTiming timing;
    timing.duration = 0.2f;
    // The returned handle is dropped; the tween runs on without it. After 0.3 s the colour must
    // equal the end value exactly, not just nearly.
    tweens(world).play(tweenColor(text, Color{1, 1, 0, 0}, timing));
    run(world, 0.3f);
    EXPECT_EQ(text.color, (Color{1, 1, 0, 0}));
}

TEST_F(AnimWorld, ColourTweenOnAComponentWithoutColourIsAnError) {
    GameObject& object = world.createObject("Plain");
    Animator& notTinted = object.addComponent<Animator>();
    // The component cannot take a colour, so the tween never starts: the handle is dead from the
    // beginning and the log names the interface that is missing.
    Tween t = tweens(world).play(tweenColor(notTinted, Color::red(), {}));
    EXPECT_FALSE(t.isAlive());
    EXPECT_TRUE(world.log().contains("Tintable"));
}

TEST_F(AnimWorld, EmitterPlaysWhenEnabledAndClearsWhenDisabled) {
    GameObject& fx = world.createObject("Explosion");
    // The object is switched off while it is being set up, so that the emitter first plays with
    // its final settings and position.
    fx.setActive(false);
    ParticleEmitter& emitter = fx.addComponent<ParticleEmitter>();
    // No steady emission and no loop: the 25 particles counted below can come only from the burst.
    emitter.settings.rateOverTime = 0;
    emitter.settings.looping = false;
    emitter.settings.bursts = {{0, 25, 1, 0, 1}};
    emitter.settings.startLifetime = {1, 1};
    emitter.settings.space = SimulationSpace::World;
    fx.transform().setPosition({10, 0, 0});
    fx.setActive(true);
    world.step(kFrame);
    ASSERT_EQ(emitter.particles().size(), 25u);
    // The tolerance is wide because particles need not start exactly at the centre. It still tells
    // the emitter's place from the world origin, which is 10 away.
    EXPECT_NEAR(Vec3::distance(emitter.particles()[0].position, {10, 0, 0}), 5 * kFrame, 1.01f);
    // Particles simulated in world space already hold world positions, so this transform must
    // leave a point unchanged.
    EXPECT_TRUE(emitter.particleToWorld().transformPoint({1, 2, 3}) == Vec3(1, 2, 3));
    // No step follows: switching the object off has to clear the particles at once.
    fx.setActive(false);
    EXPECT_TRUE(emitter.particles().empty());
}

TEST_F(AnimWorld, RestartRewindsAndReplaysTheDefaultState) {
    GameObject& cannon = world.createObject("Cannon");
    Animator& animator = cannon.addComponent<Animator>();
    animator.controller = test::pressController();
    // As the default state, the press clip plays without any trigger, and restart() has to come
    // back to it instead of to Idle.
    animator.controller.layers[0].defaultState = "Pressed"; // a one-shot recoil that plays at once
    PressProbe& probe = cannon.addComponent<PressProbe>();
    run(world, 0.25f);
    EXPECT_EQ(probe.finished, 1);
    EXPECT_EQ(animator.currentState().name, "Idle");
    animator.restart();
    // Half the clip again, counted from the restart. The small scale shows that the clip runs from
    // its beginning.
    run(world, 0.1f);
    EXPECT_NEAR(cannon.transform().localScale().x, 0.9f, 0.01f);
    // 9 more frames bring the replay to 0.25 s, past its end, so the end event comes a second
    // time.
    run(world, 0.15f);
    EXPECT_EQ(probe.finished, 2);
}

// Far out of the view an emitter is not simulated; once near it again it catches up with the
// time it missed, so it shows what an emitter that was always seen shows.
TEST_F(AnimWorld, AnEmitterFarFromTheViewWaitsAndCatchesUpWhenSeen) {
    // A view looking down +z from the origin: clip w is the depth, x and y spread with it.
    Mat4 view = Mat4::identity();
    // Together with the zero below, this makes w equal to z, so dividing x by w shrinks things
    // with distance.
    view.m[2][3] = 1; // w = z
    view.m[3][3] = 0;
    animation.setViewSource([&]() -> std::optional<Mat4> { return view; });
    // Both emitters get the same settings and differ only in position. Fixed lifetime and speed
    // keep their particle counts comparable.
    auto emitterAt = [&](const char* name, Vec3 at) -> ParticleEmitter& {
        GameObject& fx = world.createObject(name);
        fx.setActive(false);
        ParticleEmitter& emitter = fx.addComponent<ParticleEmitter>();
        // 20 particles a second that live for one second settle at about 20 alive, which is why
        // more than 15 are expected after 2 s.
        emitter.settings.rateOverTime = 20;
        emitter.settings.startLifetime = {1, 1};
        emitter.settings.startSpeed = {1, 1};
        emitter.settings.space = SimulationSpace::World;
        fx.transform().setPosition(at);
        fx.setActive(true);
        return emitter;
    };
    ParticleEmitter& inView = emitterAt("Seen", {0, 0, 100});
    // x over w is 900 / 100 = 9 here, far beyond the view's edge at 1, while the first emitter
    // sits at 0 in the centre.
    ParticleEmitter& aside = emitterAt("Aside", {900, 0, 100});
    run(world, 2);
    EXPECT_GT(inView.particles().size(), 15u);
    EXPECT_TRUE(aside.particles().empty()) << "not simulated while far aside";
    aside.transform().setPosition({0, 0, 100});
    // One step has to make up for the 2 s that were skipped. The allowed difference of 2 particles
    // leaves room for rounding at the ends of that stretch.
    world.step(kFrame);
    EXPECT_NEAR(float(aside.particles().size()), float(inView.particles().size()), 2.0f);
}

// An idle animator writes its scale again only when that would change something: a scale set by
// code in between is put back to the animated value at the next step, as every step always did.
TEST_F(AnimWorld, AnIdleAnimatorStillPutsBackAScaleChangedByCode) {
    GameObject& button = world.createObject("Button");
    Animator& animator = button.addComponent<Animator>();
    animator.controller = test::pressController();
    // No trigger was set, so the animator has long been at rest when the scale is read and then
    // changed.
    run(world, 0.5f);
    const Vec3 idle = button.transform().localScale();
    button.transform().setLocalScale({3, 3, 3});
    world.step(kFrame);
    const Vec3 after = button.transform().localScale();
    EXPECT_EQ(Vec2(after.x, after.y), Vec2(idle.x, idle.y)) << "the press clip animates x and y";
    // No curve drives z, so the value set by code stays.
    EXPECT_EQ(after.z, 3);
}

// A restarted tween goes on exactly as a fresh play of its definition would, from the value it had
// reached; a finished one cannot restart.
TEST_F(AnimWorld, ARestartedTweenMatchesAFreshPlay) {
    FloatTweenSettings fade;
    fade.startFromCurrent = true;
    fade.endValue = 0;
    fade.timing.duration = 0.5f;
    float restarted = 1, replayed = 1;
    GameObject& owner = world.createObject("Marker");
    // Builds the same definition for whichever float it is given, so the restarted and the
    // replayed tween differ only in how they begin again.
    auto make = [&](float& value) {
        return tweenFloat(
            owner, fade, [&value] { return value; }, [&value](float v) { value = v; });
    };
    Tween kept = tweens(world).play(make(restarted));
    Tween fresh = tweens(world).play(make(replayed));
    // Each frame both tweens begin again from the value just reached, with a full 0.5 s still
    // ahead of them. If restart() went back to the first start value of 1, the two would part at
    // once.
    for (int frame = 0; frame < 20; ++frame) {
        world.step(kFrame);
        ASSERT_TRUE(kept.restart());
        // The old tween must stop before its successor plays; otherwise both would write the same
        // float.
        fresh.stop();
        fresh = tweens(world).play(make(replayed));
    }
    world.step(kFrame);
    // Compared exactly: both sides should do the same arithmetic, so even a rounding difference
    // would mean a different path.
    EXPECT_EQ(restarted, replayed);
    EXPECT_GT(restarted, 0);
    // Left alone for longer than its 0.5 s, the tween finishes, after which restart() has to
    // refuse.
    run(world, 1);
    EXPECT_EQ(restarted, 0);
    EXPECT_FALSE(kept.restart());
}

// With the frame's shortcuts an animator whose state has no clip skips its step until a
// parameter changes, a state is played or something else moves its target. Played side by side
// with one that steps every frame, the two stay the same, frame by frame.
TEST(AnimatorAtRest, PlaysExactlyAsOneThatStepsEveryFrame) {
    AnimatorController controller = test::pressController();
    // A Bool keeps its value until it is set again, unlike the press trigger, so it can hold the
    // animator in the looping state for many frames.
    controller.parameters.push_back({"Happy", ParameterType::Bool});
    AnimationClip bounce;
    bounce.name = "Bounce";
    bounce.loop = true;
    // The button swells to 1.1 at 0.25 s and its icon shrinks to 0.8, both back at 1 by 0.5 s. The
    // second curve gives the animator a target besides its own object.
    bounce.curves = {
        {"", AnimProperty::ScaleX, Curve({{0, 1, 0, 0}, {0.25f, 1.1f, 0, 0}, {0.5f, 1, 0, 0}})},
        {"Icon", AnimProperty::ScaleY, Curve({{0, 1, 0, 0}, {0.25f, 0.8f, 0, 0}, {0.5f, 1, 0, 0}})}};
    controller.clips.push_back(bounce);
    // A reference into the controller, so the states and transitions added below land in the copy
    // that both sides receive.
    AnimLayer& layer = controller.layers[0];
    layer.states.push_back({"Happy", "Bounce"});
    AnimTransition cheer{.from = "Idle", .to = "Happy", .conditions = {{"Happy", ConditionMode::If}}};
    AnimTransition calm{.from = "Happy", .to = "Idle", .conditions = {{"Happy", ConditionMode::IfNot}}};
    layer.transitions.push_back(cheer);
    layer.transitions.push_back(calm);

    // One complete world with its animated button. The members depend on each other in the order
    // of their declaration: the system needs the world, and the components need the button.
    struct Side {
        World world;
        AnimationSystem animation{world};
        GameObject& button = world.createObject("Button");
        Animator& animator = button.addComponent<Animator>();
        PressProbe& probe = button.addComponent<PressProbe>();
        GameObject& icon = world.createObject("Icon"); // a second target, of the bounce
        explicit Side(bool shortcuts) : world(WorldConfig{.frameShortcuts = shortcuts}) {
            // The bounce clip looks for its second target under the button by the path Icon, so
            // the icon has to become its child.
            icon.transform().setParent(&button.transform());
        }
    };
    // The first side has the shortcuts off and serves as the reference; the second has them on.
    Side every(false), atRest(true);
    for (Side* s : {&every, &atRest})
        s->animator.controller = controller;
    // Each action happens just before the step of its frame. The gaps let a press finish first:
    // the one at frame 20 lasts 0.2 s, or 12 frames, and is over well before frame 50. Repeating a
    // Bool with the same value, or setting a trigger and taking it back, covers changes that
    // should lead to nothing new.
    struct Action {
        int frame;
        const char* what;
        // A plain function pointer: the lambdas capture nothing, so an action cannot carry
        // anything over from one side to the other.
        void (*apply)(Animator&, GameObject&);
    } actions[] = {
        {20, "pressed", [](Animator& a, GameObject&) { a.setTrigger("Press"); }},
        {50, "cheered", [](Animator& a, GameObject&) { a.setBool("Happy", true); }},
        {51, "cheered again", [](Animator& a, GameObject&) { a.setBool("Happy", true); }},
        {90, "calmed", [](Animator& a, GameObject&) { a.setBool("Happy", false); }},
        {110, "scaled by code",
         [](Animator&, GameObject& o) {
             o.transform().setLocalScale({2, 2, 2});
         }},
        {130, "played", [](Animator& a, GameObject&) { a.play("Pressed", 0, 0.5f); }},
        {160, "pressed, then not",
         [](Animator& a, GameObject&) {
             a.setTrigger("Press");
             a.resetTrigger("Press");
         }},
        {170, "moved by code",
         [](Animator&, GameObject& o) {
             // Nothing animates the position. This moves a resting animator's target in a way that
             // no curve will undo.
             o.transform().setLocalPosition({1, 0, 0});
         }},
        {185, "its icon scaled by code",
         [](Animator&, GameObject& o) {
             o.transform().find("Icon")->setLocalScale({3, 3, 3});
         }},
    };
    // Names the latest action in failure messages, so that a difference can be traced to what set
    // it off.
    const char* last = "at the start";
    for (int frame = 0; frame < 200; ++frame) {
        for (const Action& a : actions)
            if (a.frame == frame) {
                last = a.what;
                for (Side* s : {&every, &atRest})
                    a.apply(s->animator, s->button);
            }
        every.world.step(kFrame);
        atRest.world.step(kFrame);
        SCOPED_TRACE(std::string(last) + ", frame " + std::to_string(frame));
        // Exact comparison, with ASSERT to stop at the first frame that differs; later frames
        // would only repeat the same difference.
        ASSERT_EQ(every.button.transform().localScale(), atRest.button.transform().localScale());
        ASSERT_EQ(every.button.transform().localPosition(), atRest.button.transform().localPosition());
        ASSERT_EQ(every.icon.transform().localScale(), atRest.icon.transform().localScale());
        const AnimStateInfo a = every.animator.currentState(), b = atRest.animator.currentState();
        ASSERT_EQ(a.name, b.name);
        ASSERT_EQ(a.time, b.time);
        ASSERT_EQ(every.probe.events, atRest.probe.events);
    }
    // The press at frame 20 and the play at frame 130. The trigger of frame 160 is taken back
    // before a step sees it. This also rules out two sides that agree because neither of them did
    // anything.
    EXPECT_EQ(every.probe.finished, 2);
}

// With the frame's shortcuts the step keeps its copies of the component lists until a list
// changes. Emitters that are switched off and on, destroyed and made between steps, and switched
// by a tween's completion inside the step, play as they do without the shortcuts: the same
// particles live and the same random numbers are drawn, frame by frame.
TEST(AnimationStep, ComponentsThatComeAndGoStepAsWithoutTheShortcuts) {
    // One world with three emitters at first. Both sides must create and destroy in the same
    // order, because their random numbers are compared too.
    struct Side {
        World world;
        AnimationSystem animation{world};
        // A destroyed object leaves a null in its place, so an index means the same emitter
        // throughout the test.
        std::vector<GameObject*> fx;
        explicit Side(bool shortcuts) : world(WorldConfig{.frameShortcuts = shortcuts}) {
            for (int i = 0; i < 3; ++i)
                fx.push_back(&spawn());
        }
        GameObject& spawn() {
            GameObject& o = world.createObject("Fx");
            o.setActive(false);
            ParticleEmitter& e = o.addComponent<ParticleEmitter>();
            e.settings.rateOverTime = 30;
            // Lifetimes drawn from a range make the number of live particles depend on the random
            // numbers, so an emitter stepped once too often or in another order would show up.
            e.settings.startLifetime = {0.2f, 0.6f};
            o.setActive(true);
            return o;
        }
        std::size_t live(std::size_t i) const {
            // A destroyed emitter counts as having no particles, and its object is not touched.
            if (!fx[i]) return 0;
            const ParticleEmitter* e = fx[i]->getComponent<ParticleEmitter>();
            return e ? e->particles().size() : 0;
        }
    };
    Side plain(false), kept(true);
    struct Action {
        int frame;
        const char* what;
        void (*apply)(Side&);
    } actions[] = {
        {10, "one off", [](Side& s) { s.fx[1]->setActive(false); }},
        {20, "on again", [](Side& s) { s.fx[1]->setActive(true); }},
        {30, "one destroyed",
         [](Side& s) {
             s.world.destroy(*s.fx[2]);
             // Has to follow the destruction: live() would otherwise read an object that is gone.
             s.fx[2] = nullptr;
         }},
        {40, "one made", [](Side& s) { s.fx.push_back(&s.spawn()); }},
        {50, "one off inside the step",
         [](Side& s) {
             GameObject* first = s.fx[0];
             // The wait ends about 3 frames later, inside a step, so an emitter is switched off
             // while the system is at work. The pointer is captured by value because the local
             // variable no longer exists by then.
             tweens(s.world).play(tweenWait(0.05f).onComplete([first] { first->setActive(false); }));
         }},
        {70, "made and destroyed in one go", [](Side& s) { s.world.destroy(s.spawn()); }},
    };
    const char* last = "at the start";
    for (int frame = 0; frame < 100; ++frame) {
        for (const Action& a : actions)
            if (a.frame == frame) {
                last = a.what;
                for (Side* s : {&plain, &kept})
                    a.apply(*s);
            }
        plain.world.step(kFrame);
        kept.world.step(kFrame);
        SCOPED_TRACE(std::string(last) + ", frame " + std::to_string(frame));
        ASSERT_EQ(plain.fx.size(), kept.fx.size());
        for (std::size_t i = 0; i < plain.fx.size(); ++i)
            ASSERT_EQ(plain.live(i), kept.live(i)) << "emitter " << i;
        // Copies of the two generators, so drawing a value here does not advance the worlds' own.
        // Equal next values mean that both sides have drawn alike so far.
        Random a = plain.world.random(), b = kept.world.random();
        ASSERT_EQ(a.value(), b.value());
    }
    // The emitter switched off by the tween's completion has stayed off, which shows that the
    // callback did run.
    EXPECT_EQ(plain.live(0), 0u);
    // Index 3 is the emitter made at frame 40. It has run for 60 frames, or 1 s; at 30 particles a
    // second and lifetimes of 0.2 to 0.6 s, about 12 should be alive.
    EXPECT_GT(plain.live(3), 5u);
}
