// What the canvases and particle emitters hand to the renderer.
#include <gtest/gtest.h>

#include "engine/anim/anim.h"
#include "engine/render/render.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/ui.h"

namespace sw {
namespace {

// The world is a reference into the engine, so the engine must stay declared before it. The
// recording backend needs no window, but the real fonts folder is given so that text can be laid
// out.
struct UiScene {
    Engine engine;
    World& world = engine.world();
    Renderer renderer{std::make_unique<RecordingBackend>(),
                      std::string(SALTWAKE_BINARY_DIR) + "/assets/fonts"};
    // A null parent makes a root object. The RectTransform keeps its default anchors, which centre
    // the widget in its parent, and the tests' expected corners rest on that. The world owns the
    // object; callers only borrow the reference.
    GameObject& widget(std::string name, GameObject* parent, Vec2 size) {
        GameObject& go = world.createObject(std::move(name), parent ? &parent->transform() : nullptr);
        RectTransform& r = go.addComponent<RectTransform>();
        r.setSizeDelta(size);
        return go;
    }
};

TEST(UiCollect, ImagesAndTextComeInPaintingOrderWithTheirCornersFillsAndFonts) {
    UiScene s;
    GameObject& canvas = s.widget("Canvas", nullptr, {});
    canvas.addComponent<Canvas>();
    // Siblings are painted in the order they are created, so Back, Ring and Label become entries
    // 0, 1 and 2.
    Image& back = s.widget("Back", &canvas, {200, 100}).addComponent<Image>();
    back.sprite = "panel/dark";
    Image& ring = s.widget("Ring", &canvas, {100, 100}).addComponent<Image>();
    ring.type = ImageType::Filled;
    ring.fillMethod = FillMethod::Radial360;
    ring.fillAmount = 0.5f;
    Text& label = s.widget("Label", &canvas, {300, 60}).addComponent<Text>();
    label.text = "42";
    label.fontSize = 40;
    label.alignment = TextAlignment::MiddleRight;

    SceneFrame frame;
    collectScene(s.world, &s.renderer, frame);
    ASSERT_EQ(frame.ui.entries.size(), 3u);
    const UiImageItem& b = frame.ui.entries[0].image;
    EXPECT_EQ(b.image, "panel/dark");
    // Centred 200 x 100 on a 1080 x 1920 screen at the reference resolution: corners counter-clockwise.
    EXPECT_NEAR(b.corners[0].x, 440, 1e-3f);
    // (1080 - 200) / 2 = 440 and (1920 - 100) / 2 = 910, so the box runs to 640 and 1010. Corner 0
    // is the lower left, 1 the lower right, 2 the upper right and 3 the upper left.
    EXPECT_NEAR(b.corners[0].y, 910, 1e-3f);
    EXPECT_NEAR(b.corners[1].x, 640, 1e-3f);
    EXPECT_NEAR(b.corners[2].y, 1010, 1e-3f);
    EXPECT_NEAR(b.corners[3].x, 440, 1e-3f);
    EXPECT_FALSE(b.useFan);
    // A radial fill of one half is not a rectangle, so its outline travels in the fan and not in
    // the four corners alone.
    EXPECT_TRUE(frame.ui.entries[1].image.useFan);
    EXPECT_FALSE(frame.ui.entries[1].image.fan.empty());
    const UiTextItem& t = frame.ui.entries[2].text;
    // An entry has both an image and a text member; this flag says which one counts.
    ASSERT_TRUE(frame.ui.entries[2].isText);
    EXPECT_EQ(t.text, "42");
    EXPECT_FLOAT_EQ(t.fontSize, 40);
    // The single MiddleRight setting is split into a horizontal and a vertical alignment for the
    // renderer.
    EXPECT_EQ(t.align, TextAlign::Right);
    EXPECT_EQ(t.verticalAlign, TextVAlign::Middle);

    // The whole canvas is one draw: sprites and the font share an atlas page.
    const RenderStats stats = s.renderer.render(frame);
    EXPECT_EQ(stats.drawCalls, 2u); // the UI and the post pass
}

TEST(UiCollect, GraphicsUnderAMaskCarryItsPixelRectangleAsTheirClip) {
    UiScene s;
    GameObject& canvas = s.widget("Canvas", nullptr, {});
    canvas.addComponent<Canvas>();
    // The fractional width puts both edges between pixels: 389.75 goes down to 389 and 690.25 up
    // to 691, which gives a clip width of 302. Rounding to nearest would give 390 and 690 and cut
    // off partly covered columns.
    GameObject& view = s.widget("View", &canvas, {300.5f, 100});
    view.addComponent<RectMask>();
    s.widget("Picture", &view, {400, 80}).addComponent<Image>();
    s.widget("Caption", &view, {400, 80}).addComponent<Text>().text = "Dart";
    s.widget("Free", &canvas, {10, 10}).addComponent<Image>();

    SceneFrame frame;
    collectScene(s.world, &s.renderer, frame);
    ASSERT_EQ(frame.ui.entries.size(), 3u);
    // 300.5 x 100 centred: x from 389.75 to 690.25, widened to whole pixels.
    const PixelRect expected{389, 910, 302, 100};
    EXPECT_EQ(frame.ui.entries[0].image.clip, expected);
    EXPECT_EQ(frame.ui.entries[1].text.clip, expected);
    EXPECT_EQ(frame.ui.entries[2].image.clip, std::nullopt) << "outside the mask: no clip";
}

TEST(UiCollect, EmittersDrawTheirLiveParticlesInWorldSpace) {
    World world;
    AnimationSystem animation(world);
    GameObject& fx = world.createObject("Sparks");
    fx.transform().setPosition({10, 0, 0});
    ParticleEmitter& emitter = fx.addComponent<ParticleEmitter>();
    // With no steady emission and no speed, the frame holds exactly the four particles emitted by
    // hand, and none of them drifts.
    emitter.settings.rateOverTime = 0;
    emitter.settings.startSpeed = {0, 0};
    emitter.emit(4);
    SceneFrame frame;
    // Collecting works without a renderer here, as the scene holds nothing but an emitter.
    collectScene(world, nullptr, frame);
    ASSERT_EQ(frame.particles.size(), 1u);
    ASSERT_EQ(frame.particles[0].particles.size(), 4u);
    // In the object's own space the particles would lie near 0; a value near 10 shows that its
    // position was added. The tolerance covers their random spread.
    EXPECT_NEAR(frame.particles[0].particles[0].position.x, 10, 1.5f); // emitted around the object
    EXPECT_TRUE(frame.particles[0].image.empty());

    ParticleRenderer& look = fx.addComponent<ParticleRenderer>();
    look.image = "particle/sparkle";
    look.additive = true;
    // The same frame is passed again and still ends with one emitter, so collecting replaces the
    // previous contents and does not add to them.
    collectScene(world, nullptr, frame);
    ASSERT_EQ(frame.particles.size(), 1u);
    EXPECT_EQ(frame.particles[0].image, "particle/sparkle");
    EXPECT_TRUE(frame.particles[0].additive);
}

} // namespace
} // namespace sw
