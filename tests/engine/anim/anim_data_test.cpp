/*
 * Loads scenes, controllers and clips from JSON files written to disk and checks that they
 * animate, call operations and fail with useful messages. The fixture registers the component
 * types, writes the files, and then joins both in a FileContent that the world loads from. An
 * AnimationSystem on that world moves the animators as the tests step it in fixed frames. Load
 * failures are read back from the world's log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/anim.h"
#include "engine/data/data.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/ui.h"

using namespace sw;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A button's press action, wired by name from the press clip's end event.
struct PressAction : Component {
    // A counter and not a flag, so that an event delivered twice shows.
    int runs = 0;
    std::string note;
    void callOnAnimationFinished() { ++runs; }
    void setNote(std::string text) { note = std::move(text); }
    // Gives the methods the names that clip events use in the data; the event's "function" text is
    // matched against these and not against the C++ names.
    static void describe(TypeBuilder<PressAction>& t) {
        t.operation("CallOnAnimationFinished", &PressAction::callOnAnimationFinished)
            .operation("SetNote", &PressAction::setNote);
    }
};

// Takes clip events itself and also offers the operation by name: must run once per event.
struct ReceivingAction : Component, AnimationEventReceiver {
    int runs = 0;
    void callOnAnimationFinished() { ++runs; }
    // The event arrives here with its name as text, and the component picks the one it handles.
    // SetNote events from the same clip reach the object too and are ignored.
    void onAnimationEvent(const ClipEvent& e) override {
        if (e.function == "CallOnAnimationFinished") callOnAnimationFinished();
    }
    static void describe(TypeBuilder<ReceivingAction>& t) {
        t.operation("CallOnAnimationFinished", &ReceivingAction::callOnAnimationFinished);
    }
};

// A HUD label pulse with designer tween timing.
struct PulseSettings : Component {
    ColorTweenSettings fade;
    static void describe(TypeBuilder<PulseSettings>& t) { t.field("fade", &PulseSettings::fade); }
};

// The press dips the scale to 0.9 at 0.1 s and returns to 1 at 0.2 s, with an event at both
// moments; the first carries a text parameter. Idle has no clip. The way back to it has an exit
// time and no condition, so Pressed ends by itself without a second trigger.
constexpr const char* kButtonPress = R"({ "type": "AnimatorController", "fields": { "controller": {
  "parameters": [ { "name": "Press", "type": "trigger" } ],
  "clips": [ { "name": "Press",
               "curves": [ { "property": "scale.x", "curve": [[0, 1, 0, 0], [0.1, 0.9, 0, 0], [0.2, 1, 0, 0]] } ],
               "events": [ { "time": 0.1, "function": "SetNote", "parameter": "halfway" },
                           { "time": 0.2, "function": "CallOnAnimationFinished" } ] } ],
  "layers": [ { "states": [ { "name": "Idle" }, { "name": "Pressed", "clip": "Press" } ],
                "transitions": [
                  { "from": "Idle", "to": "Pressed", "conditions": [ { "parameter": "Press" } ] },
                  { "from": "Pressed", "to": "Idle", "hasExitTime": true } ] } ] } } })";

// The clip carries no name of its own: scenes refer to it as MenuOpen, after the file it is
// written to.
constexpr const char* kMenuOpen = R"({ "type": "AnimationClip", "fields": { "clip": {
  "length": 0.5, "curves": [ { "property": "alpha", "curve": [[0, 0, 0, 0], [0.5, 1, 0, 0]] } ] } } })";

// Covers two ways to give an Animator its controller: the button points at the shared ButtonPress
// asset, while the panel spells one out inline and borrows only its clip from an asset. The button
// runs on unscaled time. It holds both action components, so a single clip event has two takers.
constexpr const char* kMenu = R"({ "format": 1, "objects": [
  { "name": "ContinueButton", "components": [
      { "type": "Animator", "fields": { "controllerAsset": { "asset": "ButtonPress" }, "updateMode": "unscaledTime" } },
      { "type": "PressAction" }, { "type": "ReceivingAction" } ] },
  { "name": "Panel", "components": [
      { "type": "Image" },
      { "type": "Animator", "fields": { "controller": {
          "layers": [ { "states": [ { "name": "OptionsMenuOpen", "clip": "MenuOpen" } ] } ] } } } ] },
  { "name": "Pulse", "components": [ { "type": "PulseSettings", "fields": { "fade": {
      "endValue": [1, 1, 1, 0], "startFromCurrent": true,
      "timing": { "duration": 0.3, "ease": "inOutSine", "cycles": 2, "cycleMode": "yoyo" } } } } ] }
] })";

// The ease is misspelt on purpose; the error is expected to quote it and to mention the proper
// name.
constexpr const char* kBadEase = R"({ "format": 1, "objects": [
  { "name": "Pulse", "components": [ { "type": "PulseSettings", "fields": { "fade": {
      "timing": { "ease": "outQaud" } } } } ] } ] })";

// "curve" is a known ease, but it needs a curve to go with it, and none is given.
constexpr const char* kCurveWithoutKeys = R"({ "format": 1, "objects": [
  { "name": "Pulse", "components": [ { "type": "PulseSettings", "fields": { "fade": {
      "timing": { "ease": "curve" } } } } ] } ] })";

constexpr const char* kBadClip = R"({ "format": 1, "objects": [
  { "name": "Panel", "components": [ { "type": "Animator", "fields": { "controller": {
      "layers": [ { "states": [ { "name": "Open", "clip": "NoSuchClip" } ] } ] } } } ] } ] })";

// No state plays this clip, so the bad property has to be caught while loading and not at
// playback.
constexpr const char* kBadProperty = R"({ "format": 1, "objects": [
  { "name": "Panel", "components": [ { "type": "Animator", "fields": { "controller": {
      "clips": [ { "name": "Spin", "curves": [ { "property": "rotation.w", "curve": [] } ] } ] } } } ] } ] })";

struct AnimData : ::testing::Test {
    Registry registry;
    // One folder per test: ctest runs the tests of this file side by side.
    std::string root = std::string(SALTWAKE_BINARY_DIR) + "/test_anim_assets/" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Held by pointer because it is built in SetUp, after the types are registered and the files
    // written.
    std::unique_ptr<FileContent> content;
    World world;
    std::unique_ptr<AnimationSystem> animation;

    // Creates the missing parent folders first, since a file stream does not. The temporary stream
    // closes at the end of its statement, so the text is complete before anything loads it.
    void write(const std::string& path, const char* text) {
        std::filesystem::create_directories(std::filesystem::path(root + "/" + path).parent_path());
        std::ofstream(root + "/" + path) << text;
    }
    void SetUp() override {
        registerEngineTypes(registry);
        registry.component<PressAction>("PressAction");
        registry.component<ReceivingAction>("ReceivingAction");
        registry.component<PulseSettings>("PulseSettings");
        write("data/ButtonPress.json", kButtonPress);
        write("data/MenuOpen.json", kMenuOpen);
        write("scenes/Menu.json", kMenu);
        write("scenes/BadEase.json", kBadEase);
        write("scenes/BadClip.json", kBadClip);
        write("scenes/CurveWithoutKeys.json", kCurveWithoutKeys);
        write("scenes/BadProperty.json", kBadProperty);
        content = std::make_unique<FileContent>(registry, root);
        world.setContentSource(content.get());
        animation = std::make_unique<AnimationSystem>(world, &registry);
    }
    void TearDown() override {
        // The animation system works on the world, so it goes first. The world was given a plain
        // pointer to content, which is cleared before the members are destroyed.
        animation.reset();
        world.setContentSource(nullptr);
    }
    void run(float seconds) {
        // The half rounds to the nearest frame: 0.15 s is 9 frames, but the float division may
        // land just under 9 and would then be cut to 8.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            world.step(kFrame);
    }
    std::string lastError() {
        // Searched from the newest line back, so after several failed loads the latest one is
        // returned; with no error in the log the result is empty.
        for (auto it = world.log().lines().rbegin(); it != world.log().lines().rend(); ++it)
            if (it->level == LogLevel::Error) return it->text;
        return {};
    }
};

} // namespace

TEST_F(AnimData, PressAnimationFromDataRunsTheWiredOperationInRealTime) {
    ASSERT_TRUE(world.loadSceneNow("Menu")) << lastError();
    GameObject* button = world.find("ContinueButton");
    ASSERT_NE(button, nullptr);
    auto* animator = button->getComponent<Animator>();
    auto* action = button->getComponent<PressAction>();
    // Scaled time stands still from here, as in a paused game. The button has to animate all the
    // same, because its updateMode is unscaledTime.
    world.time().setTimeScale(0);
    animator->setTrigger("Press");
    // 0.15 s lies between the events at 0.1 s and 0.2 s: the note is set, but the end has not been
    // reached.
    run(0.15f);
    EXPECT_EQ(action->note, "halfway");
    EXPECT_EQ(action->runs, 0);
    // Now at 0.25 s, just past the end event.
    run(0.1f);
    EXPECT_EQ(action->runs, 1);
    // A further second would reveal an end event that fires again once the state has gone back to
    // Idle.
    run(1);
    EXPECT_EQ(action->runs, 1);
    EXPECT_EQ(button->getComponent<ReceivingAction>()->runs, 1);
}

TEST_F(AnimData, SharedClipAssetDrivesTheImageAndGivesItsLength) {
    ASSERT_TRUE(world.loadSceneNow("Menu")) << lastError();
    GameObject* panel = world.find("Panel");
    auto* image = panel->getComponent<Image>();
    auto* animator = panel->getComponent<Animator>();
    // No trigger is needed: the layer's one state plays from the load on. Half of the 0.5 s clip
    // has passed, so alpha is midway between its keys at 0 and 1.
    run(0.25f);
    EXPECT_NEAR(image->color.a, 0.5f, 0.03f);
    // The length is asked for twice, through the animator by clip name and from the asset itself,
    // and the two must agree.
    EXPECT_FLOAT_EQ(animator->clipLength("MenuOpen"), 0.5f);
    EXPECT_FLOAT_EQ(world.asset<AnimationClipAsset>("MenuOpen")->length(), 0.5f);
}

TEST_F(AnimData, TweenSettingsReadFromData) {
    ASSERT_TRUE(world.loadSceneNow("Menu")) << lastError();
    const ColorTweenSettings& fade = world.find("Pulse")->getComponent<PulseSettings>()->fade;
    EXPECT_EQ(fade.endValue, Color(1, 1, 1, 0));
    EXPECT_TRUE(fade.startFromCurrent);
    EXPECT_FLOAT_EQ(fade.timing.duration, 0.3f);
    EXPECT_EQ(fade.timing.ease, Ease::InOutSine);
    EXPECT_EQ(fade.timing.cycles, 2);
    EXPECT_EQ(fade.timing.cycleMode, CycleMode::Yoyo);
}

TEST_F(AnimData, UnknownNamesAreLoadErrorsNamingFileObjectAndField) {
    struct Case {
        const char* scene;
        std::vector<std::string> mentions;
    };
    // The fragments are looked for one by one, so the wording around them may change as long as
    // file, object, field and offending value are still named.
    const Case cases[] = {
        {"BadEase", {"BadEase.json", "Pulse", "fade.timing.ease", "'outQaud'", "outQuad"}},
        {"CurveWithoutKeys", {"CurveWithoutKeys.json", "Pulse", "fade.timing", "has no curve"}},
        {"BadClip", {"BadClip.json", "Panel", "controller", "unknown clip 'NoSuchClip'"}},
        {"BadProperty", {"BadProperty.json", "Panel", "property", "'rotation.w'", "rotation.z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        EXPECT_FALSE(world.loadSceneNow(c.scene));
        // Taken straight after the failed load, while the newest error in the log belongs to this
        // case.
        const std::string error = lastError();
        for (const std::string& m : c.mentions)
            EXPECT_NE(error.find(m), std::string::npos) << error;
    }
}
