/*
 * Checks that a press on the button plays its sound at once but runs its action later, when the
 * press animation has ended. The fixture builds a canvas with one animated button and a separate
 * object that owns the action; the action and a plain listener write into one shared list, so a
 * test reads both what ran and in which order. Presses go through the UI system by name, and
 * frames are stepped to stop before or after the 0.2 s animation.
 */
#include <gtest/gtest.h>

#include "game/flow/ui_button.h"
#include "tests/game/flow/game_world.h"

namespace sw {
namespace {

// The owner of the button's action, as a screen would be.
struct Screen : Component {
    // Points at the fixture's list and is null until SetUp() sets it, so no action may run before
    // then.
    std::vector<std::string>* order = nullptr;
    void act() { order->push_back("action"); }
    void say(std::string word) { order->push_back(word); }
};

class UIButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& canvas = w.world.createObject("Canvas");
        canvas.addComponent<RectTransform>();
        canvas.addComponent<Canvas>();
        GameObject& object = w.world.createObject("PlayButton", &canvas.transform());
        object.addComponent<RectTransform>().setSizeDelta({400, 150});
        object.addComponent<Image>();
        object.addComponent<Button>();
        Animator& animator = object.addComponent<Animator>();
        animator.controller = test::pressController();
        // On scaled time the animation would stand still in a paused game, and the action that
        // waits for its end would never run.
        animator.updateMode = AnimatorUpdateMode::UnscaledTime;
        // The controller was assigned after the component was added, so the animator is reset to
        // start from the new one.
        animator.resetController();
        button = &object.addComponent<UIButton>();
        screen = &w.world.createObject("Screen").addComponent<Screen>();
        screen->order = &order;
        button->setButtonAction(*screen, &Screen::act);
        button->onButtonPress.addListener(ListenerKey::tagged(this, 0),
                                          [this] { order.push_back("listener"); });
    }

    // Declared before the world, which keeps a pointer to it, so it is destroyed after the world.
    MemoryPreferenceStore prefs;
    test::GameWorld w{"button", prefs};
    UIButton* button = nullptr;
    Screen* screen = nullptr;
    std::vector<std::string> order;
};

TEST_F(UIButtonTest, TheActionRunsWhenThePressAnimationEndsInRealTime) {
    w.world.time().setTimeScale(0); // a paused game: the button animates on real time
    w.press("PlayButton");
    EXPECT_TRUE(w.audioCalled("playSound", "ButtonClickSound")) << "the sound plays at once";
    EXPECT_TRUE(order.empty()) << "the action waits for the animation";
    // Seven frames with the one from the press, about 0.12 s, so the animation is still running.
    // The next nine make 16, about 0.27 s, which is past its end.
    w.run(0.1f);
    EXPECT_TRUE(order.empty());
    w.run(0.15f);
    EXPECT_EQ(order, (std::vector<std::string>{"action", "listener"}));
    w.run(1);
    EXPECT_EQ(order.size(), 2u) << "once per press";
}

TEST_F(UIButtonTest, ADoubleTapDuringThePressAnimationRunsTheActionOnce) {
    w.press("PlayButton");
    w.run(0.05f);
    w.press("PlayButton"); // within the 0.2 s animation
    w.run(1);
    EXPECT_EQ(order, (std::vector<std::string>{"action", "listener"}));
    w.press("PlayButton"); // after it: a new press
    w.run(0.3f);
    // Two entries for the double tap and two for the new press: the button is free again once the
    // animation is over.
    EXPECT_EQ(order.size(), 4u);
}

TEST_F(UIButtonTest, TheActionGoesWithItsOwner) {
    // Clears the list, then presses and waits 18 frames, longer than the animation, so what it
    // returns belongs to that one press.
    const auto pressed = [&] {
        order.clear();
        w.press("PlayButton");
        w.run(0.3f);
        return order;
    };
    using Words = std::vector<std::string>;
    // Setting an action replaces the one from SetUp(): "action" is missing from the next result.
    // The word is bound now and handed to say() at each press.
    button->setButtonAction(*screen, &Screen::say, std::string("replaced"));
    EXPECT_EQ(pressed(), (Words{"replaced", "listener"})) << "one action at most, its argument kept";
    screen->setEnabled(false);
    EXPECT_EQ(pressed(), (Words{"listener"})) << "not while its owner is disabled";
    screen->setEnabled(true);
    EXPECT_EQ(pressed(), (Words{"replaced", "listener"})) << "back with its owner";
    w.world.destroy(screen->gameObject());
    w.frame(); // destruction happens at the end of the frame
    EXPECT_FALSE(button->hasButtonAction());
    EXPECT_EQ(pressed(), (Words{"listener"})) << "gone with its owner";
}

TEST_F(UIButtonTest, ADisabledButtonNeitherSoundsNorAnimatesNorActs) {
    button->setEnabled(false);
    w.press("PlayButton");
    w.run(0.3f);
    EXPECT_FALSE(w.audioCalled("playSound", "ButtonClickSound"));
    EXPECT_TRUE(order.empty());
    // The press trigger never reached the animator, which still rests in its first state.
    EXPECT_EQ(button->gameObject().getComponent<Animator>()->currentState().name, "Idle");
}

} // namespace
} // namespace sw
