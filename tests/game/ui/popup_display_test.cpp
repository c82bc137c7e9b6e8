/*
 * Sends messages over a PopupEvent channel and checks both places they can end up: a popup built
 * from a template under the PopupManager, and a numbered entry in the LogController's text box.
 * The fixture writes the template and registers the channel first, then addDisplay wires a display
 * while it is inactive and wakes it last. send() goes through PopupExtension, which also writes to
 * the world's log. The remaining tests cover a second display, a missing channel, and the trimming
 * and folding of the log panel.
 */
#include <gtest/gtest.h>

#include "game/data/event_channels.h"
#include "game/data/popup_extension.h"
#include "game/ui/log_controller.h"
#include "game/ui/log_display_manager.h"
#include "game/ui/popup_manager.h"
#include "game/ui/set_popup.h"
#include "tests/game/flow/game_world.h"

namespace sw {
namespace {

// The object paths inside the fields start at the template's root name, so renaming the root means
// changing them as well.
constexpr const char* kPopupTemplate = R"({"name": "Popup", "components": [
    {"type": "RectTransform", "fields": {"sizeDelta": [800, 300]}},
    {"type": "Image"},
    {"type": "SetPopup", "fields": {"title": {"object": "Popup/Title", "component": "Text"},
                                    "description": {"object": "Popup/Body", "component": "Text"}}}],
  "children": [{"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
               {"name": "Body", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})";

class PopupDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.write("templates/Popup.json", kPopupTemplate);
        // The world takes ownership of the channel; the fixture keeps a plain pointer that is
        // valid as long as the world.
        w.world.addAsset("Popups", std::make_unique<PopupEvent>());
        channel = w.world.asset<PopupEvent>("Popups");
    }

    // Activation comes last because the manager needs its channel and template when it wakes; the
    // unset-channel test shows the error it logs otherwise. The log pointer is set just when
    // useLog is true, so a test that reads it must pass true.
    PopupManager& addDisplay(const std::string& name, bool useLog = false) {
        GameObject& object = w.world.createObject(name);
        object.setActive(false);
        object.addComponent<RectTransform>();
        object.addComponent<Canvas>();
        auto& display = object.addComponent<PopupManager>();
        display._IsPersistent = true;
        display.popupEvent = channel;
        // Matches templates/Popup.json, which SetUp wrote before any display exists.
        display.popupTemplate.name = "Popup";
        display.useLog = useLog;
        if (useLog) {
            GameObject& panel = w.world.createObject("LogPanel", &object.transform());
            panel.addComponent<RectTransform>();
            auto& controller = panel.addComponent<LogController>();
            controller.logTextBox.reset(&panel.addComponent<Text>());
            panel.addComponent<LogDisplayManager>()._controller.reset(&controller);
            display.logDisplayManger.reset(&panel);
            log = &controller;
        }
        object.setActive(true);
        return display;
    }
    std::vector<SetPopup*> popups() { return w.world.findObjectsOfType<SetPopup>(); }
    void send(const std::string& description, bool onlyLog = false) {
        PopupExtension::showPopup(channel, w.world.log(), description, "Popup", onlyLog);
    }

    // Declared before the world, which is constructed from it and must be destroyed first.
    MemoryPreferenceStore prefs;
    test::GameWorld w{"popup", prefs};
    PopupEvent* channel = nullptr;
    LogController* log = nullptr;
};

TEST_F(PopupDisplayTest, AShownMessageIsLoggedAndLivesItsDurationInRealTime) {
    addDisplay("PopupDisplay");
    // Stopping game time proves that the popup's lifetime is counted in real time.
    w.world.time().setTimeScale(0);
    send("Saved to disk");
    EXPECT_TRUE(w.world.log().contains("Saved to disk"));
    ASSERT_EQ(popups().size(), 1u) << "the popup exists when the raise returns";
    EXPECT_EQ(popups()[0]->title->text, "Popup");
    EXPECT_EQ(popups()[0]->description->text, "Saved to disk");
    EXPECT_EQ(popups()[0]->gameObject().transform().parent(), &PopupManager::instance(w.world)->transform());
    // 3.4 s is just short of the 3.5 s lifetime, and the further 0.15 s brings the total to 3.55
    // s, just past it.
    w.run(3.4f);
    EXPECT_EQ(popups().size(), 1u);
    w.run(0.15f);
    EXPECT_TRUE(popups().empty()) << "gone 3.5 s later, though game time stands still";
}

TEST_F(PopupDisplayTest, LogOnlyAndSwitchedOffPopupsShowNothing) {
    PopupManager& display = addDisplay("PopupDisplay", true);
    send("quiet", true);
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(log->logTextBox->text, "Log [1]: quiet\n");
    // Turning popups off leaves the log panel working: the next message still gets entry 2.
    display.usePopup = false;
    send("loud");
    EXPECT_TRUE(popups().empty());
    EXPECT_TRUE(w.world.log().contains("loud"));
    EXPECT_EQ(log->logTextBox->text, "Log [1]: quiet\nLog [2]: loud\n");
}

TEST_F(PopupDisplayTest, ThreeMessagesMakeThreePopupsAndThreeNumberedEntries) {
    addDisplay("PopupDisplay", true);
    send("a");
    send("b");
    send("c");
    EXPECT_EQ(popups().size(), 3u);
    EXPECT_EQ(log->logTextBox->text, "Log [1]: a\nLog [2]: b\nLog [3]: c\n");
}

TEST_F(PopupDisplayTest, ALongPanelDropsItsOlderHalfBeforeAnAppend) {
    addDisplay("PopupDisplay", true);
    // 10001 characters, one over the limit. Half of that rounded down is 5000, so exactly the 'o'
    // run is dropped and the 5001 'n' characters stay.
    log->logTextBox->text = std::string(5000, 'o') + std::string(5001, 'n');
    // Holds the number the next entry will take, so the entries below are 41, 42 and 43. Trimming
    // does not restart the count.
    log->_logID = 41;
    send("next", true);
    EXPECT_EQ(log->logTextBox->text, std::string(5001, 'n') + "Log [41]: next\n");
    log->logTextBox->text = std::string(10000, 'k');
    send("kept", true);
    EXPECT_EQ(log->logTextBox->text.size(), 10000u + std::string("Log [42]: kept\n").size())
        << "10000 is not over";
    // Characters are counted, not bytes: 10000 letters with accents are not over either.
    const std::string accented = "\xC3\xA9"; // é, two bytes
    // Twenty thousand bytes but ten thousand characters. A limit measured in bytes would cut this
    // text in half.
    std::string folder;
    for (int i = 0; i < 10000; ++i)
        folder += accented;
    log->logTextBox->text = folder;
    send("path", true);
    EXPECT_EQ(log->logTextBox->text, folder + "Log [43]: path\n");
    // Each pair is a text and what must remain of it. The dropped part is the character count
    // halved and rounded down: five letters lose two and keep three, four lose two and keep two. A
    // cut by bytes could split a two-byte letter.
    const std::pair<std::string, std::string> halves[] = {
        {"ab\xC3\x9C"
         "cd",
         "\xC3\x9C"
         "cd"}, // five letters: from the third on
        {"abc\xC3\x9C"
         "d",
         "c\xC3\x9C"
         "d"},
        {"\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C", "\xC3\x9C\xC3\x9C"},
        {"", ""},
    };
    for (const auto& [text, kept] : halves)
        EXPECT_EQ(dropOlderHalf(text), kept) << text;
}

TEST_F(PopupDisplayTest, ASecondDisplayDestroysItselfAndMessagesAreShownOnce) {
    PopupManager& first = addDisplay("First");
    PopupManager& second = addDisplay("Second");
    EXPECT_EQ(PopupManager::instance(w.world), &first);
    // The handle tells whether the object still exists. The plain reference cannot be used once
    // the frame has destroyed it.
    Handle<GameObject> secondObject(second.gameObject());
    send("once");
    // Checked before the frame that removes the second display, so a duplicate must not answer the
    // channel even while it still exists.
    EXPECT_EQ(popups().size(), 1u);
    w.frame();
    EXPECT_FALSE(secondObject);
    send("again");
    // One frame is far shorter than a popup's life, so the first message's popup is still there
    // and the new message adds just one.
    EXPECT_EQ(popups().size(), 2u);
    EXPECT_EQ(w.world.keptObjects().size(), 1u);
}

TEST_F(PopupDisplayTest, AnUnsetChannelIsAnErrorNamingTheDisplay) {
    // The object's name appears at the end of the expected error text, which is how a maintainer
    // finds the display that lacks its channel.
    GameObject& object = w.world.createObject("Display");
    object.setActive(false);
    object.addComponent<PopupManager>();
    object.setActive(true);
    ASSERT_FALSE(w.world.log().lines().empty());
    EXPECT_EQ(w.world.log().lines().back().text, "Popup event object is not set in listener:Display");
    EXPECT_EQ(w.world.log().lines().back().level, LogLevel::Error);
}

TEST_F(PopupDisplayTest, ThePanelArrowMirrorsWhileOpen) {
    PopupManager& display = addDisplay("PopupDisplay", true);
    GameObject& arrow = w.world.createObject("Arrow");
    log->buttonImg.reset(&arrow);
    log->logPanelToggle();
    EXPECT_TRUE(log->_panelOpen);
    // Opening mirrors the arrow by a negative x scale, and closing brings back the plain scale.
    EXPECT_EQ(arrow.transform().localScale(), (Vec3{-1, 1, 1}));
    log->logPanelToggle();
    EXPECT_FALSE(log->_panelOpen);
    EXPECT_EQ(arrow.transform().localScale(), (Vec3{1, 1, 1}));
    // With logging off, the display's own toggle must leave the panel object inactive.
    display.useLog = false;
    display.toggleLogPanel();
    EXPECT_FALSE(log->gameObject().activeSelf());
}

} // namespace
} // namespace sw
