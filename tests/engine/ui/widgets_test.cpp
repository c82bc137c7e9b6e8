/*
 * Drives the UI widgets with simulated touches, mouse buttons and named presses, and compares what
 * they report with exact lists. Each test builds a small canvas on a 1080 x 1920 screen, whose
 * centre is (540, 960), and hooks up a recorder: a PointerLog component for raw pointer events, or
 * a listener that fills a local counter or vector. Input goes through whole frames or the
 * UiSystem's own tap and press calls, and the recorders are read afterwards. They are never
 * cleared, so later expectations in a test include what earlier steps added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/ui/ui_fixture.h"

using namespace sw;
using namespace sw::testing;

namespace {

// A drag joystick-like component: records every pointer event it gets.
struct PointerLog : Component, PointerHandler {
    // Filled together with data by note(), so events[i] names the callback that received data[i].
    std::vector<std::string> events;
    std::vector<PointerEventData> data;
    // The one place that appends, which keeps both vectors the same length. The event is copied,
    // so it can be inspected after the frame that sent it.
    void note(const char* what, const PointerEventData& e) {
        events.emplace_back(what);
        data.push_back(e);
    }
    void onPointerDown(const PointerEventData& e) override { note("down", e); }
    void onPointerUp(const PointerEventData& e) override { note("up", e); }
    void onPointerClick(const PointerEventData& e) override { note("click", e); }
    void onBeginDrag(const PointerEventData& e) override { note("begin", e); }
    void onDrag(const PointerEventData& e) override { note("drag", e); }
    void onEndDrag(const PointerEventData& e) override { note("end", e); }
};

using Strings = std::vector<std::string>;

} // namespace

TEST(PointerEvents, PressDragReleaseReachTheTopmostWidgetAndTheDragStaysWithIt) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    GameObject& panel = w.image("Panel", canvas, {0, 0}, {1000, 1000});
    GameObject& wheel = w.image("Wheel", panel, {-200, 0}, {400, 400});
    PointerLog& wheelLog = wheel.addComponent<PointerLog>();
    // A label over the wheel that does not take hits, and a later sibling drawn over its edge.
    GameObject& label =
        w.rect("Label", wheel, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    // The label is stretched over the whole wheel and would be the topmost hit; with this off, the
    // press lands on the wheel itself.
    label.addComponent<Text>().raycastTarget = false;
    GameObject& cover = w.image("Cover", panel, {100, 0}, {200, 200});
    PointerLog& coverLog = cover.addComponent<PointerLog>();

    // Wheel spans x 140..540, y 760..1160; the cover spans x 540..740 around y 960.
    w.touch(0, TouchPhase::Began, {300, 960});
    // Five pixels from the press point: no event is expected, but the position is still
    // remembered, as the delta checked below shows.
    w.touch(0, TouchPhase::Moved, {305, 960});  // under the drag threshold
    w.frame();                                  // stationary: nothing
    // Crossing the threshold sends begin and the first drag from this single move. They go to the
    // wheel, which took the press, although the finger is now over the cover.
    w.touch(0, TouchPhase::Moved, {600, 960});  // over the cover now
    w.touch(0, TouchPhase::Moved, {1000, 100}); // off every widget
    // The wheel still gets its up and then its end, in that order, with no click, though the
    // finger is far outside it.
    w.touch(0, TouchPhase::Ended, {1000, 100});

    EXPECT_EQ(wheelLog.events, (Strings{"down", "begin", "drag", "drag", "up", "end"}));
    EXPECT_TRUE(coverLog.events.empty());
    // Index 2 is the first drag: down is 0 and begin is 1.
    const PointerEventData& firstDrag = wheelLog.data[2];
    EXPECT_EQ(firstDrag.position, Vec2(600, 960));
    // Measured from the previous touch position, 600 - 305 = 295, and not from the press, which
    // would give 300.
    EXPECT_EQ(firstDrag.delta, Vec2(295, 0));
    EXPECT_EQ(firstDrag.pressPosition, Vec2(300, 960));
    EXPECT_EQ(firstDrag.pointerId, 0);

    // A press where the cover overlaps the wheel goes to the cover, the later sibling.
    w.touch(1, TouchPhase::Began, {560, 960});
    w.touch(1, TouchPhase::Ended, {560, 960});
    EXPECT_EQ(coverLog.events, (Strings{"down", "up", "click"}));
    EXPECT_EQ(coverLog.data[0].pointerId, 1);
}

// Taps one point three times, each time with the front widget taken out in a different way. The
// two widgets are siblings, so an event reaches the back one only when the front image is not hit
// at all; it cannot bubble there.
TEST(PointerEvents, InactiveAndDisabledWidgetsLetPressesThrough) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    GameObject& back = w.image("Back", canvas, {0, 0}, {400, 400});
    PointerLog& backLog = back.addComponent<PointerLog>();
    GameObject& front = w.image("Front", canvas, {0, 0}, {400, 400});
    PointerLog& frontLog = front.addComponent<PointerLog>();

    // An inactive object takes no hits, so the first tap falls through to the back image.
    front.setActive(false);
    w.ui->tap({540, 960});
    front.setActive(true);
    // The image is active and drawn again, but takes no hits: the second tap falls through as
    // well.
    front.getComponent<Image>()->raycastTarget = false;
    w.ui->tap({540, 960});
    front.getComponent<Image>()->raycastTarget = true;
    frontLog.setEnabled(false); // the image still takes the hit; nothing handles it
    w.ui->tap({540, 960});
    // Two full sequences for three taps: the third was stopped by the front image, whose only
    // handler was disabled.
    EXPECT_EQ(backLog.events, (Strings{"down", "up", "click", "down", "up", "click"}));
    EXPECT_TRUE(frontLog.events.empty());
}

TEST(PointerEvents, EventTriggerListenersAddedFromElsewhere) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    GameObject& wheel = w.image("Wheel", canvas, {0, 0}, {400, 400});
    EventTrigger& trigger = wheel.addComponent<EventTrigger>();
    Strings heard;
    // The three listeners share one address as their key, so each gets its own number to tell them
    // apart.
    trigger.pointerDown.addListener(ListenerKey::tagged(&heard, 0),
                                    [&](const PointerEventData&) { heard.push_back("down"); });
    trigger.drag.addListener(ListenerKey::tagged(&heard, 1), [&](const PointerEventData& e) {
        // The cast to int keeps the decimals that std::to_string prints for a float out of the
        // expected text.
        heard.push_back("drag " + std::to_string(int(e.position.x)));
    });
    trigger.pointerUp.addListener(ListenerKey::tagged(&heard, 2),
                                  [&](const PointerEventData&) { heard.push_back("up"); });
    w.touch(0, TouchPhase::Began, {540, 960});
    // A move of 60 pixels passes the drag threshold, so the drag is heard in this same frame.
    w.touch(0, TouchPhase::Moved, {600, 960});
    w.touch(0, TouchPhase::Ended, {600, 960});
    EXPECT_EQ(heard, (Strings{"down", "drag 600", "up"}));
}

TEST(PointerEvents, SortOrderOfCanvasesDecidesWhatIsOnTop) {
    UiWorld w;
    GameObject& hud = w.canvas("Hud");
    GameObject& popup = w.canvas("Popup");
    popup.getComponent<Canvas>()->sortOrder = 5;
    hud.getComponent<Canvas>()->sortOrder = 10; // enabled first but drawn last
    // The two images cover the same 300 x 300 square, so their canvases' sort orders alone decide
    // which is in front.
    GameObject& hudImage = w.image("HudImage", hud, {0, 0}, {300, 300});
    GameObject& popupImage = w.image("PopupImage", popup, {0, 0}, {300, 300});
    // A nested canvas with its own sort order goes to its own layer, above both.
    GameObject& nested = w.rect("Nested", popup, {.sizeDelta = {300, 300}});
    Canvas& nestedCanvas = nested.addComponent<Canvas>();
    // The nested canvas sits inside the popup, whose order is 5; this flag goes with the 20 below
    // to lift it out of that layer.
    nestedCanvas.overrideSorting = true;
    nestedCanvas.sortOrder = 20;
    GameObject& nestedImage = w.image("NestedImage", nested, {0, 0}, {100, 100});

    const std::vector<UiDrawItem> items = w.ui->drawList();
    std::vector<const GameObject*> order;
    for (const UiDrawItem& item : items)
        order.push_back(item.object);
    // The list runs from back to front by sort order: 5, 10, then 20. The nested object has no
    // graphic of its own and adds no item.
    EXPECT_EQ(order, (std::vector<const GameObject*>{&popupImage, &hudImage, &nestedImage}));
    // The nested image spans x 490..590 and wins here. At x 640 the next check is outside it but
    // inside the HUD image's 390..690, so the HUD is hit before the popup.
    EXPECT_EQ(w.ui->raycast({540, 960}), &nestedImage);
    EXPECT_EQ(w.ui->raycast({640, 960}), &hudImage);
}

TEST(Button, ClickRaisesOnClickAndTintsWhilePressed) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    // y grows upward, so an offset of -300 puts the centre at y 660 and the button spans y
    // 585..735.
    GameObject& go = w.image("PlayButton", canvas, {0, -300}, {400, 150});
    Button& button = go.addComponent<Button>();
    int clicks = 0;
    button.onClick.addListener(ListenerKey::tagged(&clicks, 0), [&] { ++clicks; });
    const Image& image = *go.getComponent<Image>();

    w.touch(0, TouchPhase::Began, {540, 660});
    EXPECT_TRUE(button.isPressed());
    // The tint is kept apart from the image's own colour, and the draw item must carry it too. The
    // click is still to come: it is raised on release.
    EXPECT_EQ(image.stateTint, button.pressedColor);
    EXPECT_EQ(w.ui->drawList()[0].color, button.pressedColor);
    EXPECT_EQ(clicks, 0);
    w.touch(0, TouchPhase::Ended, {540, 660});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(image.stateTint, button.normalColor);

    // Released off the button: no click.
    w.touch(0, TouchPhase::Began, {540, 660});
    // y 1500 is far above the button's top edge at 735, so the release that follows must leave the
    // count at 1.
    w.touch(0, TouchPhase::Moved, {540, 1500});
    w.touch(0, TouchPhase::Ended, {540, 1500});
    EXPECT_EQ(clicks, 1);
}

TEST(Button, PhoneWithAMouseClicksOncePerTap) {
    UiWorld w; // a touch screen
    GameObject& canvas = w.canvas();
    GameObject& go = w.image("PlayButton", canvas, {0, 0}, {400, 150});
    Button& button = go.addComponent<Button>();
    int clicks = 0;
    button.onClick.addListener(ListenerKey::tagged(&clicks, 0), [&] { ++clicks; });
    // The mouse and the finger each make one press and release, and each pair must add exactly one
    // click: 1 after the mouse, 2 after the touch.
    w.frame([](Input& in) { in.feedMouseButton(0, true, {540, 960}); });
    w.frame([](Input& in) { in.feedMouseButton(0, false, {540, 960}); });
    EXPECT_EQ(clicks, 1);
    w.touch(0, TouchPhase::Began, {540, 960});
    w.touch(0, TouchPhase::Ended, {540, 960});
    EXPECT_EQ(clicks, 2);
}

TEST(Button, NotInteractableIgnoresPressesAndStillCoversWhatIsBelow) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    GameObject& under = w.image("Under", canvas, {0, 0}, {600, 600});
    PointerLog& underLog = under.addComponent<PointerLog>();
    GameObject& go = w.image("ShopButton", canvas, {0, 0}, {400, 150});
    Button& button = go.addComponent<Button>();
    int clicks = 0;
    button.onClick.addListener(ListenerKey::tagged(&clicks, 0), [&] { ++clicks; });

    // The setter changes the tint at once, with no frame in between, unlike the direct write to
    // interactable further down.
    button.setInteractable(false);
    EXPECT_EQ(go.getComponent<Image>()->stateTint, button.disabledColor);
    w.touch(0, TouchPhase::Began, {540, 960});
    EXPECT_FALSE(button.isPressed());
    w.touch(0, TouchPhase::Ended, {540, 960});
    // Pressed means that the press reached the button, not that it clicked: the result is the same
    // while the button ignores it.
    EXPECT_EQ(w.ui->pressByName("ShopButton"), PressResult::Pressed);
    button.click();
    // Covers three attempts: the touch, the named press and the direct click(). The log below
    // stays empty because the button's image still took the hits.
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(underLog.events.empty());

    button.interactable = true; // a direct write shows at the next late frame
    w.frame();
    EXPECT_EQ(go.getComponent<Image>()->stateTint, button.normalColor);
    button.click();
    EXPECT_EQ(clicks, 1);
}

TEST(Button, PressByNameGoesThroughThePointerPath) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    GameObject& go = w.image("PlayButton", canvas, {200, 0}, {400, 150});
    Button& button = go.addComponent<Button>();
    // The button's label is drawn over it and takes the hit; the click bubbles to the button.
    GameObject& label = w.rect("Label", go, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    label.addComponent<Text>().text = "Play";
    int clicks = 0;
    button.onClick.addListener(ListenerKey::tagged(&clicks, 0), [&] { ++clicks; });

    EXPECT_EQ(w.ui->pressByName("PlayButton"), PressResult::Pressed);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(w.ui->pressByName("Nothing"), PressResult::NotFound);

    // A panel in front takes the press: reported, and the button does not click.
    GameObject& panel = w.image("Panel", canvas, {0, 0}, {1080, 1920});
    // The panel fills the screen and was added after the button, so it is drawn over it. Its log
    // shows where the press went.
    PointerLog& panelLog = panel.addComponent<PointerLog>();
    // Covered is not a dry run: the press is still delivered, and the panel receives the whole
    // down, up and click.
    EXPECT_EQ(w.ui->pressByName("PlayButton"), PressResult::Covered);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(panelLog.events, (Strings{"down", "up", "click"}));

    // The panel is hidden first so that it cannot be the reason for the failed press; what remains
    // is the inactive button, which counts as not found.
    panel.setActive(false);
    go.setActive(false);
    EXPECT_EQ(w.ui->pressByName("PlayButton"), PressResult::NotFound);
}

TEST(Toggle, ClickFlipsAndRaisesValueChanged) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    GameObject& go = w.image("SoundToggle", canvas, {0, 0}, {200, 100});
    GameObject& check = w.image("Check", go, {0, 0}, {50, 50});
    // The check mark lies over the toggle's centre; taking no hits, it lets the press land on the
    // toggle's own image.
    check.getComponent<Image>()->raycastTarget = false;
    Toggle& toggle = go.addComponent<Toggle>();
    toggle.graphic.reset(check.getComponent<Image>());
    std::vector<bool> changes;
    toggle.onValueChanged.addListener(ListenerKey::tagged(&changes, 0),
                                      [&](bool on) { changes.push_back(on); });

    EXPECT_TRUE(toggle.isOn);
    w.ui->pressByName("SoundToggle");
    EXPECT_FALSE(toggle.isOn);
    // Switching off disables the Image component and leaves the check mark's object active.
    EXPECT_FALSE(check.getComponent<Image>()->enabled());
    w.ui->pressByName("SoundToggle");
    toggle.setIsOn(true); // no change, no event
    // Turns the value off silently, so the setIsOn(true) that follows is a real change and raises
    // an event.
    toggle.setIsOnWithoutNotify(false);
    toggle.setIsOn(true);
    // The first press gives false, the second true, and the last setIsOn true; the two calls
    // between them add nothing.
    EXPECT_EQ(changes, (std::vector<bool>{false, true, true}));

    toggle.interactable = false;
    w.ui->pressByName("SoundToggle");
    EXPECT_TRUE(toggle.isOn);
}

TEST(Toggle, GroupKeepsOneOn) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    ToggleGroup& group = canvas.addComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // Offsets of -300, 0 and 300 with a width of 200 leave gaps of 100, so no avatar covers
        // another.
        GameObject& go = w.image("Avatar" + std::to_string(i), canvas, {float(i) * 300 - 300, 0}, {200, 200});
        Toggle& t = go.addComponent<Toggle>();
        // Toggles start on, so the other two are switched off here. This happens before the
        // listener is added, which keeps the setup out of changes.
        t.isOn = i == 0;
        t.setGroup(&group);
        // i is captured by value because the listener outlives this pass of the loop.
        t.onValueChanged.addListener(ListenerKey::tagged(&changes, std::size_t(i)), [&changes, i](bool on) {
            changes.push_back(std::to_string(i) + (on ? "+" : "-"));
        });
        toggles.push_back(&t);
    }
    w.ui->pressByName("Avatar2");
    // The toggle that loses its place reports first, then the one that was pressed.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    w.ui->pressByName("Avatar2"); // the one that is on stays on
    EXPECT_TRUE(toggles[2]->isOn);
    EXPECT_EQ(group.activeToggles(), (std::vector<Toggle*>{toggles[2]}));
    // With this set, pressing the toggle that is on switches it off, and the group may be left
    // with none on.
    group.allowSwitchOff = true;
    w.ui->pressByName("Avatar2");
    EXPECT_TRUE(group.activeToggles().empty());
}

TEST(Slider, PressAndDragSetTheValueAndRaiseValueChanged) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    GameObject& go = w.image("SpeedSlider", canvas, {0, 0}, {1000, 100}); // x 40..1040
    GameObject& fillArea =
        w.rect("FillArea", go, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    GameObject& fill =
        w.rect("Fill", fillArea, {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .sizeDelta = {0, 0}});
    Slider& slider = go.addComponent<Slider>();
    slider.fillRect.reset(fill.getComponent<RectTransform>());
    slider.maxValue = 10;
    std::vector<float> values;
    slider.onValueChanged.addListener(ListenerKey::tagged(&values, 0), [&](float v) { values.push_back(v); });

    // The slider starts at x 40 and is 1000 wide: (290 - 40) / 1000 = 0.25, and 0.25 x 10 = 2.5.
    w.touch(0, TouchPhase::Began, {290, 960}); // a quarter along
    EXPECT_FLOAT_EQ(slider.value, 2.5f);
    // y 900 is just below the slider's lower edge at 910; the drag goes on because the slider took
    // the press.
    w.touch(0, TouchPhase::Moved, {790, 900});  // three quarters
    w.touch(0, TouchPhase::Moved, {2000, 900}); // past the end: clamped
    w.touch(0, TouchPhase::Ended, {2000, 900});
    // The release repeats the last position, so the value does not change and no fourth event is
    // raised.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10}));
    // The fill's rectangle is computed by layout, so it must be updated before the width is read.
    // At full value it is as wide as its area, 1000.
    w.ui->updateLayout();
    EXPECT_NEAR(fill.getComponent<RectTransform>()->screenRect().width, 1000, 1e-3f);

    slider.wholeNumbers = true;
    slider.setValue(3.4f);
    slider.setValue(-5);
    slider.setValueWithoutNotify(6);
    // 3.4 is rounded to 3 and -5 is clamped to 0. The silent 6 is missing from the list but does
    // set the value, so the fill becomes 0.6 x 1000 = 600 wide.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10, 3, 0}));
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.6f);
    w.ui->updateLayout();
    EXPECT_NEAR(fill.getComponent<RectTransform>()->screenRect().width, 600, 1e-3f);

    slider.direction = SliderDirection::RightToLeft;
    // A quarter from the left is three quarters from the right: 0.75 x 10 = 7.5, which whole
    // numbers round to 8.
    w.ui->tap({290, 960});
    EXPECT_FLOAT_EQ(slider.value, 8);
}
