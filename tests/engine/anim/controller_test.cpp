/*
 * Tests the animation state machine by itself, with no world or scene objects. A ControllerPlayer
 * is built from an AnimatorController, fed triggers, bools and time steps, and read back through
 * its current state, its sampled values and the list of fired events. Small builders make clips
 * and transitions, and a menu panel controller made from them is reused by many tests. Changes to
 * a controller are finished before the player is built from it. The last tests cover validation
 * messages and the parsing of names.
 */
#include <gtest/gtest.h>

#include "engine/anim/anim.h"

using namespace sw;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Builds a ramp of ScaleX from 0 to 1 over the given length. The clip gets its length from the
// last key, and a sampled value equals the normalised time, which makes expected values easy to
// read.
AnimationClip clip(std::string name, float length, bool loop = false) {
    AnimationClip c;
    c.name = std::move(name);
    c.loop = loop;
    c.curves.push_back({"", AnimProperty::ScaleX, Curve::linear(0, 0, length, 1)});
    return c;
}

// No exit time is set, so the transition can be taken at any point of the source state once the
// trigger is up.
AnimTransition onTrigger(std::string from, std::string to, std::string trigger) {
    AnimTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions.push_back({std::move(trigger), ConditionMode::If});
    return t;
}

// The exit time is normalised: 1 is the end of the clip and 0.5 its middle, whatever its length in
// seconds.
AnimTransition atExit(std::string from, std::string to, float exitTime = 1) {
    AnimTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return t;
}

// A menu panel: Closed -> Open on "OpenMenu", Open -> Closing on "CloseMenu" or while "Hidden" is
// true, Closing -> Closed at its end; "Reset" from any state.
AnimatorController panelController() {
    AnimatorController c;
    c.parameters = {{"OpenMenu", ParameterType::Trigger},
                    {"CloseMenu", ParameterType::Trigger},
                    {"Reset", ParameterType::Trigger},
                    {"Hidden", ParameterType::Bool}};
    c.clips = {clip("Open", 0.5f), clip("Close", 0.25f)};
    AnimLayer layer;
    layer.defaultState = "Closed";
    // State names and clip names are separate: the state "Closing" plays the clip "Close". Calls
    // to play() take the first kind and clipLength() the second. Closed has an empty clip name and
    // plays nothing.
    layer.states = {{"Closed", ""}, {"Open", "Open"}, {"Closing", "Close"}};
    layer.transitions = {onTrigger("Closed", "Open", "OpenMenu"), onTrigger("Open", "Closing", "CloseMenu"),
                         atExit("Closing", "Closed"), onTrigger(std::string(kAnyState), "Closed", "Reset")};
    AnimTransition hide;
    hide.from = "Open";
    hide.to = "Closing";
    // The same If mode serves both kinds of parameter: a trigger is used up by the transition, a
    // bool keeps its value.
    hide.conditions.push_back({"Hidden", ConditionMode::If});
    layer.transitions.push_back(hide);
    c.layers.push_back(layer);
    return c;
}

// With the default null list the updates run without collecting events. Frames are rounded to the
// nearest count, so 0.25 s is 15 updates.
void run(ControllerPlayer& p, float seconds, std::vector<FiredClipEvent>* fired = nullptr) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i)
        p.update(kFrame, fired);
}

} // namespace

TEST(Controller, TriggersMoveBetweenStatesAndAreConsumed) {
    const AnimatorController c = panelController();
    ControllerPlayer p(c);
    EXPECT_EQ(p.currentState().name, "Closed");
    run(p, 0.1f);
    EXPECT_EQ(p.currentState().name, "Closed");

    EXPECT_TRUE(p.setTrigger("OpenMenu"));
    // Setting a trigger does not change the state by itself; the next update takes the transition.
    p.update(kFrame);
    EXPECT_EQ(p.currentState().name, "Open");
    // The update that takes the transition also advances the new state, so its time is one frame
    // and not zero.
    EXPECT_NEAR(p.currentState().time, kFrame, 1e-6f);

    // CloseMenu set early stays set until a transition uses it.
    EXPECT_TRUE(p.setTrigger("CloseMenu"));
    p.update(kFrame);
    EXPECT_EQ(p.currentState().name, "Closing");
    // 18 frames are 0.3 s, enough for the 0.25 s Close clip to reach its exit time and return to
    // Closed.
    run(p, 0.3f);
    EXPECT_EQ(p.currentState().name, "Closed");
    run(p, 0.1f);
    EXPECT_EQ(p.currentState().name, "Closed"); // CloseMenu was consumed: no second close
}

TEST(Controller, ResetTriggerCancelsAPendingTrigger) {
    const AnimatorController c = panelController();
    ControllerPlayer p(c);
    p.setTrigger("OpenMenu");
    // Set and reset happen with no update between them, so the transition never sees the trigger.
    p.resetTrigger("OpenMenu");
    run(p, 0.2f);
    EXPECT_EQ(p.currentState().name, "Closed");
}

TEST(Controller, BoolConditionsHoldWhileTheBoolIsSet) {
    const AnimatorController c = panelController();
    ControllerPlayer p(c);
    // Jumps straight to Open without a trigger, leaving Hidden as the sole reason to leave it.
    p.play("Open");
    EXPECT_TRUE(p.setBool("Hidden", true));
    EXPECT_TRUE(p.getBool("Hidden"));
    p.update(kFrame);
    EXPECT_EQ(p.currentState().name, "Closing");
    // Hidden stays true throughout, but no transition out of Closing or Closed tests it, so the
    // panel settles in Closed.
    run(p, 0.3f);
    EXPECT_EQ(p.currentState().name, "Closed");
    EXPECT_TRUE(p.getBool("Hidden")); // bools are not consumed
}

TEST(Controller, AnyStateTransitionsWinAndDoNotReenterTheirTarget) {
    const AnimatorController c = panelController();
    ControllerPlayer p(c);
    // The arguments are state, layer and normalised start time, so Open begins halfway.
    p.play("Open", 0, 0.5f);
    p.setTrigger("Reset");
    // Both triggers are pending in the same update. The CloseMenu transition comes earlier in the
    // layer's list, yet the any-state Reset is the one taken.
    p.setTrigger("CloseMenu");
    p.update(kFrame);
    EXPECT_EQ(p.currentState().name, "Closed");
    // Already in Closed: the any-state transition does not restart it.
    p.setTrigger("Reset");
    run(p, 0.1f);
    // Closed has run for the frame that entered it plus six more, about 0.117 s. A restart would
    // have left a time of at most 0.1 s.
    EXPECT_NEAR(p.currentState().time, 0.1f + kFrame, 1e-4f);
}

// A setter fails when the name is unknown and also when the parameter has another type. Failures
// are reported by the return value and leave the current state as it was.
TEST(Controller, UnknownNamesChangeNothing) {
    const AnimatorController c = panelController();
    ControllerPlayer p(c);
    EXPECT_FALSE(p.setTrigger("Nope"));
    EXPECT_FALSE(p.setBool("OpenMenu", true)); // a trigger, not a bool
    EXPECT_FALSE(p.setTrigger("Hidden"));      // a bool, not a trigger
    EXPECT_FALSE(p.play("Missing"));
    // The panel has a single layer, so layer 3 does not exist even though the state name is good.
    EXPECT_FALSE(p.play("Open", 3));
    EXPECT_EQ(p.currentState().name, "Closed");
}

TEST(Controller, ClipAndStateLengths) {
    AnimatorController c = panelController();
    AnimationClip fixed = clip("Fixed", 0.2f);
    fixed.length = 1.5f; // an explicit length beats the keys
    // This clip has no curves, so its length comes from its last event, at 0.75 s. A clip that is
    // not found reports a length of 0.
    AnimationClip events;
    events.name = "EventsOnly";
    events.events.push_back({0.75f, "Done", ""});
    c.clips.push_back(fixed);
    c.clips.push_back(events);
    ControllerPlayer p(c);
    EXPECT_FLOAT_EQ(p.clipLength("Open"), 0.5f);
    EXPECT_FLOAT_EQ(p.clipLength("Fixed"), 1.5f);
    EXPECT_FLOAT_EQ(p.clipLength("EventsOnly"), 0.75f);
    EXPECT_FLOAT_EQ(p.clipLength("Missing"), 0);
    p.play("Closing");
    // The length is known right after play(), before any update.
    EXPECT_FLOAT_EQ(p.currentState().length, 0.25f);
}

TEST(Controller, SharedClipsAreFoundThroughTheResolver) {
    AnimatorController c = panelController();
    c.layers[0].states.push_back({"Bounce", "SharedBounce"});
    // Without a resolver the clip name in Bounce cannot be found among the controller's own clips,
    // and that is the one error.
    EXPECT_EQ(validateController(c).size(), 1u);
    const AnimationClip shared = clip("SharedBounce", 0.4f);
    // Returns a pointer to the local clip, or null for other names. The clip is declared before
    // the player, so it outlives the player's use of it.
    auto resolve = [&](std::string_view name) { return name == "SharedBounce" ? &shared : nullptr; };
    EXPECT_TRUE(validateController(c, resolve).empty());
    ControllerPlayer p(c, resolve);
    EXPECT_FLOAT_EQ(p.clipLength("SharedBounce"), 0.4f);
    EXPECT_TRUE(p.play("Bounce"));
    EXPECT_FLOAT_EQ(p.currentState().length, 0.4f);
}

TEST(Controller, EventAtAClipTimeFiresOnce) {
    AnimatorController c = panelController();
    // The two events are added latest first on purpose: they must still fire in time order.
    c.clips[1].events.push_back({0.25f, "CallOnAnimationFinished", ""}); // at the very end of Close
    c.clips[1].events.push_back({0.1f, "Halfway", ""});
    ControllerPlayer p(c);
    p.play("Open");
    p.setTrigger("CloseMenu");
    std::vector<FiredClipEvent> fired;
    // Two seconds run far beyond the 0.25 s clip. The event at its very end must not be lost when
    // the state is left at that moment, nor fire again afterwards.
    run(p, 2, &fired);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].event->function, "Halfway");
    EXPECT_EQ(fired[1].event->function, "CallOnAnimationFinished");
}

// The first update includes its start time, which lets an event at 0 fire. Later updates exclude
// their start and include their end, so an event on a border between two updates fires once.
TEST(Controller, EventsOfALoopingClipFireEveryLoopAndAtTheStartTime) {
    AnimatorController c;
    c.clips.push_back(clip("Spin", 0.5f, /*loop=*/true));
    c.clips[0].events.push_back({0, "Start", ""});
    c.clips[0].events.push_back({0.25f, "Half", ""});
    AnimLayer layer;
    layer.states = {{"Spin", "Spin"}};
    c.layers.push_back(layer);
    ControllerPlayer p(c);
    std::vector<FiredClipEvent> fired;
    p.update(0.1f, &fired); // [0, 0.1]: Start
    p.update(0.3f, &fired); // (0.1, 0.4]: Half
    p.update(0.2f, &fired); // (0.4, 0.6]: Start of loop 2
    // One long step can cross several loops. Here it passes 0.75, 1.0, 1.25 and 1.5 s, and each
    // crossing yields its own event in order.
    p.update(1.0f, &fired); // (0.6, 1.6]: Half, Start, Half, Start
    std::vector<std::string> names;
    for (auto& f : fired)
        names.push_back(f.event->function);
    EXPECT_EQ(names, (std::vector<std::string>{"Start", "Half", "Start", "Half", "Start", "Half", "Start"}));
}

TEST(Controller, ExitTimeWaitsForTheNormalisedTime) {
    AnimatorController c = panelController();
    // Half of the 0.5 s Open clip is 0.25 s. After 0.2 s the normalised time is 0.4, so the state
    // holds.
    c.layers[0].transitions.push_back(atExit("Open", "Closing", 0.5f));
    ControllerPlayer p(c);
    p.play("Open");
    run(p, 0.2f);
    EXPECT_EQ(p.currentState().name, "Open");
    run(p, 0.1f); // 0.3 s of 0.5: normalised 0.6 at the check
    EXPECT_EQ(p.currentState().name, "Closing");
}

TEST(Controller, PlayAtNormalisedTimeSamplesThere) {
    const AnimatorController c = panelController();
    ControllerPlayer p(c);
    p.play("Open", 0, 0.5f);
    p.update(0); // speed 0: stays put
    // Filled with -1, which the ramp cannot produce, so a slot that evaluate() failed to write
    // would be noticed.
    std::vector<float> values(p.bindings().size(), -1);
    p.evaluate(values);
    // Open and Close both drive ScaleX on the empty path, so they share one binding and the buffer
    // has one slot.
    ASSERT_EQ(p.bindings().size(), 1u);
    EXPECT_NEAR(values[0], 0.5f, 1e-5f);
}

TEST(Controller, CrossFadeBlendsTheTwoClips) {
    AnimatorController c;
    AnimationClip low;
    low.name = "Low";
    low.curves.push_back({"", AnimProperty::PositionY, Curve::constant(0)});
    AnimationClip high;
    high.name = "High";
    high.curves.push_back({"", AnimProperty::PositionY, Curve::constant(10)});
    c.clips = {low, high};
    c.parameters = {{"Up", ParameterType::Trigger}};
    AnimLayer layer;
    layer.states = {{"Low", "Low"}, {"High", "High"}};
    AnimTransition t = onTrigger("Low", "High", "Up");
    // The fade starts in the update that takes the transition. After 0.1 s of 0.4 the weight of
    // High is 0.25, so the result is 0.75 * 0 + 0.25 * 10 = 2.5.
    t.duration = 0.4f;
    layer.transitions.push_back(t);
    c.layers.push_back(layer);
    ControllerPlayer p(c);
    p.setTrigger("Up");
    p.update(0.1f);
    std::vector<float> v(1, 0);
    p.evaluate(v);
    EXPECT_NEAR(v[0], 2.5f, 1e-4f);
    EXPECT_TRUE(p.currentState().inTransition);
    // This brings the fade to its full 0.4 s: the transition is over and High alone gives the
    // value 10.
    p.update(0.3f);
    EXPECT_EQ(p.currentState().name, "High");
    p.evaluate(v);
    EXPECT_NEAR(v[0], 10, 1e-4f);
}

// Each edit below breaks one rule, and validation must go on after the first error to report them
// all.
TEST(Controller, ValidationNamesEveryProblem) {
    AnimatorController c = panelController();
    c.layers[0].states.push_back({"Broken", "NoSuchClip"});
    c.layers[0].transitions.push_back(onTrigger("Open", "Nowhere", "OpenMenu"));
    c.layers[0].transitions.push_back(onTrigger("Open", "Closed", "Missing"));
    AnimTransition numericIf = onTrigger("Open", "Closed", "Hidden");
    // Greater compares numbers, which makes no sense for the bool Hidden.
    numericIf.conditions[0].mode = ConditionMode::Greater;
    c.layers[0].transitions.push_back(numericIf);
    // With neither a condition nor an exit time, nothing could ever decide when to take this
    // transition.
    AnimTransition never;
    never.from = "Open";
    never.to = "Closed";
    c.layers[0].transitions.push_back(never);
    c.layers[0].defaultState = "Gone";
    const std::vector<std::string> errors = validateController(c);
    const char* expected[] = {"unknown clip 'NoSuchClip'",         "unknown state 'Nowhere'",
                              "unknown parameter 'Missing'",       "'Hidden' is a trigger or bool",
                              "needs a condition or an exit time", "unknown default state 'Gone'"};
    for (const char* text : expected) {
        const bool found = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(text) != std::string::npos;
        });
        EXPECT_TRUE(found) << text;
    }
    // Equal counts mean that no fault is reported twice and no follow-on errors appear; the
    // unedited panel gives none.
    EXPECT_EQ(errors.size(), std::size(expected));
    EXPECT_TRUE(validateController(panelController()).empty());
}

// The parsers return an empty string on success and write the result to the second argument;
// otherwise they return a message that quotes the rejected name. "alpha" is accepted as another
// name for the alpha colour channel.
TEST(Controller, PropertyAndModeNames) {
    AnimProperty prop{};
    EXPECT_EQ(parseAnimProperty("rotation.z", prop), "");
    EXPECT_EQ(prop, AnimProperty::RotationZ);
    EXPECT_EQ(parseAnimProperty("alpha", prop), "");
    EXPECT_EQ(prop, AnimProperty::ColorA);
    EXPECT_NE(parseAnimProperty("colour.a", prop).find("'colour.a'"), std::string::npos);
    ParameterType type{};
    EXPECT_NE(parseParameterType("boolean", type), "");
    ConditionMode mode{};
    EXPECT_EQ(parseConditionMode("ifNot", mode), "");
    EXPECT_EQ(mode, ConditionMode::IfNot);
}
