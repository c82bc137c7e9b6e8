/*
 * Takes a menu scene from JSON text to pixels, clicks and back to data. The fixture writes the
 * scene to disk and gives the World a content source that reads from that folder. The test then
 * loads the scene by name, runs a frame, compares rectangles and draw items with hand-worked
 * numbers, presses the button and writes the changed Text out again. The steps depend on their
 * order: the final one expects the text that the press has set, not the text in the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/data.h"
#include "engine/runtime/runtime.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace sw;
using namespace sw::testing;

namespace {

// A main menu as a designer writes it: the play button's click is wired to the title's setText
// and to the volume slider's setValue.
constexpr const char* kMenu = R"({
  "format": 1,
  "objects": [
    { "name": "MenuCanvas",
      "components": [ { "type": "RectTransform" },
                      { "type": "Canvas", "fields": { "matchWidthOrHeight": 1, "sortOrder": 2 } } ],
      "children": [
        { "name": "Title",
          "components": [ { "type": "RectTransform",
                            "fields": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                        "sizeDelta": [0, 200], "anchoredPosition": [0, -100] } },
                          { "type": "Text", "fields": { "text": "Saltwake", "fontSize": 80,
                                                        "alignment": "MiddleCenter", "raycastTarget": false } } ] },
        { "name": "PlayButton",
          "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [500, 160] } },
                          { "type": "Image", "fields": { "sprite": "button", "color": "#33AAFF" } },
                          { "type": "Button", "fields": { "onClick": [
                              { "target": { "object": "MenuCanvas/Title" }, "component": "Text",
                                "operation": "setText", "argument": "Sailing" },
                              { "target": { "object": "MenuCanvas/Volume" }, "component": "Slider",
                                "operation": "setValue", "argument": 0.25 } ] } } ] },
        { "name": "Volume",
          "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [600, 60], "anchoredPosition": [0, -400] } },
                          { "type": "Image" },
                          { "type": "Slider", "fields": { "value": 1, "direction": "LeftToRight" } } ] }
      ] }
  ]
})";

struct UiDataFixture : ::testing::Test {
    Registry registry;
    std::string root = std::string(SALTWAKE_BINARY_DIR) + "/test_ui_assets";
    std::unique_ptr<FileContent> content;
    // Declared last, so it is destroyed first, while the content source and the registry still
    // exist. 540 x 960 is half of UiWorld's default size, which gives the scale of 0.5 used in the
    // numbers below.
    UiWorld w{540, 960};
    void SetUp() override {
        registerEngineTypes(registry);
        std::filesystem::create_directories(root + "/scenes");
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before a load can read it.
        std::ofstream(root + "/scenes/Menu.json") << kMenu;
        content = std::make_unique<FileContent>(registry, root);
        w.world.setContentSource(content.get());
    }
    // The World was given a bare pointer that content owns, so it is cleared while both are alive.
    void TearDown() override { w.world.setContentSource(nullptr); }
};

} // namespace

TEST_F(UiDataFixture, DesignerMenuLoadsLaysOutAndRunsWiredClicks) {
    ASSERT_TRUE(w.world.loadSceneNow("Menu")) << w.world.log().lines().back().text;
    w.frame();
    GameObject* title = w.world.find("Title");
    GameObject* play = w.world.find("PlayButton");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(title->getComponent<Text>()->alignment, TextAlignment::MiddleCenter);
    EXPECT_EQ(play->getComponent<Image>()->color, Color::hex(0x33AAFF));
    // Half the reference screen, matched by height: the title strip hangs 50 px below the top.
    const Rect titleRect = title->getComponent<RectTransform>()->screenRect();
    // y grows upward, so the top edge is 960 - 100 x 0.5 = 910. The anchors span the full width
    // and sizeDelta.x is 0, which leaves 540.
    EXPECT_NEAR(titleRect.y + titleRect.height, 910, 1e-3f);
    EXPECT_NEAR(titleRect.width, 540, 1e-3f);

    const std::vector<UiDrawItem> items = w.ui->drawList();
    // The canvas object has no graphic, so the items come from its three children, in scene order.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text->text, "Saltwake");
    EXPECT_NEAR(items[0].fontPixels, 40, 1e-4f);
    EXPECT_EQ(items[1].image->sprite, "button");
    EXPECT_EQ(items[1].canvasSortOrder, 2);
    // Counter-clockwise from the lower-left, in pixels: 500 x 160 units at half scale, centred.
    EXPECT_EQ(items[1].corners, (std::array<Vec2, 4>{Vec2{145, 440}, {395, 440}, {395, 520}, {145, 520}}));

    // One click must run both wired calls. The slider loads with value 1, so 0.25 shows that the
    // second call ran too.
    EXPECT_EQ(w.ui->pressByName("PlayButton"), PressResult::Pressed);
    EXPECT_EQ(title->getComponent<Text>()->text, "Sailing");
    EXPECT_FLOAT_EQ(w.world.find("Volume")->getComponent<Slider>()->value, 0.25f);

    // The snapshot writes the widgets in the same schema.
    WriteContext out(w.world, registry);
    const DataValue fields = registry.writeFields(*registry.find("Text"), title->getComponent<Text>(), out);
    const DataValue* text = fields.find("text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->asString(), "Sailing");
}
