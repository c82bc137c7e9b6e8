// Frames drawn on a real GL context (Mesa under Xvfb). Skipped when no display is available.
#include <cstdlib>
#include <utility>

#include <gtest/gtest.h>

#include "engine/render/render.h"
#include "platform/desktop/desktop.h"

namespace sw {
namespace {

// Each test gets its own hidden window, renderer and empty frame. The window is declared before
// the renderer and members are destroyed in reverse order, so the renderer goes first, while the
// window it draws to still exists. Keep that order when adding members.
class GlFrame : public ::testing::Test {
protected:
    // A missing display or a window that cannot be opened skips the test, because that depends on
    // the machine. Once there is a window, a backend that cannot be made is a failure, not a skip.
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        WindowOptions options;
        options.width = 96;
        options.height = 160;
        options.visible = false;
        options.vsync = false;
        std::string error;
        window_ = DesktopWindow::open(options, &error);
        if (!window_) GTEST_SKIP() << error;
        auto backend = makeGlBackend(&error);
        ASSERT_TRUE(backend) << error;
        renderer_ = std::make_unique<Renderer>(std::move(backend),
                                               std::string(SALTWAKE_BINARY_DIR) + "/assets/fonts");
        // Taken from the window's real pixel size, not from the requested 96 x 160, so that UI
        // corners and the pixels read back use the same measure.
        frame_.screenSize = {float(window_->pixelWidth()), float(window_->pixelHeight())};
    }

    // The view gets the same screen size as the frame. The clear colour has three different
    // channels, so a swapped channel shows up: 0.2, 0.4 and 0.6 read back as 51, 102 and 153.
    CameraItem camera(Vec3 position, Quat rotation) const {
        CameraItem c;
        c.view.position = position;
        c.view.rotation = rotation;
        c.view.screenSize = frame_.screenSize;
        c.clearColor = Color(0.2f, 0.4f, 0.6f, 1);
        return c;
    }

    // Takes fractions of the screen with fy = 0 at the bottom, as in UI coordinates, while row 0
    // of the image is the top, hence the flip. On 160 rows fy = 0.75 gives int(0.25 * 159) = 39.
    // Fractions from 0 to 1 stay inside the image.
    const std::uint8_t* pixel(const ImageData& img, float fx, float fy) const {
        return img.pixel(int(fx * float(img.width - 1)), int((1 - fy) * float(img.height - 1)));
    }

    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<Renderer> renderer_;
    SceneFrame frame_;
};

TEST_F(GlFrame, ClearColourAndALitCubeReachTheScreen) {
    frame_.cameras.push_back(camera({0, 0, -5}, Quat::identity()));
    frame_.fog.enabled = false;
    // A copy is changed and added under a new name, so the renderer's own "Lit" entry keeps its
    // values. With the Unlit shader the red does not depend on any light, which lets the centre
    // pixel be checked against fixed limits.
    Material red = renderer_->material("Lit");
    red.name = "RedUnlit";
    red.shader = ShaderKind::Unlit;
    red.color = Color::red();
    const Material& mat = renderer_->addMaterial(red);
    // The item holds a pointer to the material, so it must point at the renderer's stored one,
    // which lives until the frame is drawn.
    frame_.meshes.push_back({"Cube", &mat, Mat4::identity(), Color::white(), nullptr, 0});
    const RenderStats stats = renderer_->render(frame_);
    EXPECT_EQ(stats.drawCalls, 2u); // the cube and the post pass
    const ImageData img = renderer_->readScreen();
    ASSERT_EQ(img.width, window_->pixelWidth());
    const std::uint8_t* corner = pixel(img, 0.02f, 0.02f);
    // 0.2 * 255 = 51, 0.4 * 255 = 102 and 0.6 * 255 = 153. With the look left at its defaults the
    // post pass must hand these through, give or take rounding.
    EXPECT_NEAR(corner[0], 51, 2);
    EXPECT_NEAR(corner[1], 102, 2);
    EXPECT_NEAR(corner[2], 153, 2);
    const std::uint8_t* centre = pixel(img, 0.5f, 0.5f);
    EXPECT_GT(centre[0], 240);
    EXPECT_LT(centre[1], 10);
}

TEST_F(GlFrame, AScaledSceneStillFillsTheScreenUnderAFullResolutionCanvas) {
    // The scene drawn at half the pixels: the cube stays in the middle and the clear colour in
    // the corners (stretched, not shrunk into a corner); a one-pixel UI line stays one pixel.
    frame_.sceneScale = 0.5f;
    frame_.cameras.push_back(camera({0, 0, -5}, Quat::identity()));
    frame_.fog.enabled = false;
    Material red = renderer_->material("Lit");
    red.name = "RedUnlitScaled";
    red.shader = ShaderKind::Unlit;
    red.color = Color::red();
    const Material& mat = renderer_->addMaterial(red);
    frame_.meshes.push_back({"Cube", &mat, Mat4::identity(), Color::white(), nullptr, 0});
    const float w = frame_.screenSize.x, h = frame_.screenSize.y;
    UiImageItem line;
    // UI corners are in screen pixels with y upwards, so y from 10 to 11 covers exactly one row of
    // the full-resolution screen.
    line.corners = {Vec2{0, 10}, Vec2{w, 10}, Vec2{w, 11}, Vec2{0, 11}};
    frame_.ui.add(line);
    renderer_->render(frame_);
    const ImageData img = renderer_->readScreen();
    // No single quarter of the screen holds all three points, so a half-size picture left in any
    // corner would miss at least one of them.
    for (const auto& [fx, fy] : {std::pair{0.97f, 0.97f}, std::pair{0.02f, 0.97f}, std::pair{0.97f, 0.3f}}) {
        const std::uint8_t* p = pixel(img, fx, fy);
        EXPECT_NEAR(p[2], 153, 3) << fx << ", " << fy;
    }
    EXPECT_GT(pixel(img, 0.5f, 0.5f)[0], 240);
    // Turns a UI row, counted from the bottom, into an image row: on a 160-pixel screen y = 10 is
    // image row 149.
    const auto row = [&](int y) { return img.pixel(int(w / 2), int(h) - 1 - y); };
    EXPECT_GT(row(10)[1], 240) << "the UI line at full resolution";
    // The clear colour's green is 102. A line smeared over its neighbours would raise that: an
    // even mix with white is about 178, above the limit.
    EXPECT_LT(row(12)[1], 160) << "and only one pixel high";
}

} // namespace
} // namespace sw

namespace sw {
namespace {

// Adds nothing to the fixture; it only groups these tests under another suite name.
class GlLooks : public GlFrame {};

TEST_F(GlLooks, TheLookGradesTheSceneButNotTheCanvasAndRenderTexturesShowInTheUi) {
    // A green mini-map camera renders into a texture that a UI image shows in the lower-left.
    CameraItem map = camera({0, 50, 0}, Quat::euler(90, 0, 0));
    map.clearColor = Color(0, 1, 0, 1);
    // The name given here is what a UI image asks for with the "rt:" prefix, so the two strings
    // must be changed together.
    map.targetTexture = "MiniMap";
    map.targetSize = {32, 32};
    frame_.cameras.push_back(map);
    frame_.cameras.push_back(camera({0, 0, -5}, Quat::identity()));
    frame_.look.exposure = 0; // the scene goes black
    const float w = frame_.screenSize.x, h = frame_.screenSize.y;
    UiImageItem shown;
    shown.corners = {Vec2{0, 0}, Vec2{w / 2, 0}, Vec2{w / 2, h / 2}, Vec2{0, h / 2}};
    shown.image = "rt:MiniMap";
    frame_.ui.add(shown);
    UiImageItem bar;
    bar.corners = {Vec2{w / 2, h / 2}, Vec2{w, h / 2}, Vec2{w, h}, Vec2{w / 2, h}};
    bar.color = Color(0, 0, 1, 1);
    // The bar spans the right half of the screen, so filling half of it from the left puts the
    // edge at 0.75 of the width. The samples at 0.6 and 0.9 lie on either side of it.
    bar.fill = UiFillMode::Horizontal;
    bar.fillAmount = 0.5f;
    frame_.ui.add(bar);
    renderer_->render(frame_);
    const ImageData img = renderer_->readScreen();
    // The lower-right quarter is covered by neither UI image, so this is the bare scene. The sum
    // of three channels leaves a little room for rounding.
    const std::uint8_t* scene = pixel(img, 0.75f, 0.25f);
    EXPECT_LT(scene[0] + scene[1] + scene[2], 6);
    const std::uint8_t* map_ = pixel(img, 0.25f, 0.25f);
    // Full green in spite of zero exposure: neither the map's texture nor the UI image showing it
    // goes through the scene's grading.
    EXPECT_GT(map_[1], 240);
    EXPECT_LT(map_[0], 10);
    const std::uint8_t* filled = pixel(img, 0.6f, 0.75f);
    EXPECT_GT(filled[2], 240);
    const std::uint8_t* unfilled = pixel(img, 0.9f, 0.75f);
    EXPECT_LT(unfilled[2], 10);
}

} // namespace
} // namespace sw

namespace sw {
namespace {

TEST_F(GlLooks, AClippedCanvasImageShowsOnlyInsideItsClipRectangle) {
    frame_.cameras.push_back(camera({0, 0, -5}, Quat::identity()));
    const float w = frame_.screenSize.x, h = frame_.screenSize.y;
    UiImageItem cover;
    cover.corners = {Vec2{0, 0}, Vec2{w, 0}, Vec2{w, h}, Vec2{0, h}};
    cover.color = Color(1, 1, 0, 1);
    // The fields are x, y, width and height with y upwards, so a 96 x 160 screen gives {0, 80, 48,
    // 80}.
    cover.clip = PixelRect{0, int(h / 2), int(w / 2), int(h / 2)}; // the upper-left quarter
    frame_.ui.add(cover);
    renderer_->render(frame_);
    const ImageData img = renderer_->readScreen();
    EXPECT_GT(pixel(img, 0.25f, 0.75f)[0], 240);
    EXPECT_LT(pixel(img, 0.75f, 0.75f)[0], 100); // outside: the clear colour
    EXPECT_LT(pixel(img, 0.25f, 0.25f)[0], 100);
}

// The web build runs the same backend on WebGL2; an OpenGL ES 3.0 context holds it to that subset.
TEST(GlEs, TheBackendRunsOnAnOpenGlEs3Context) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    WindowOptions options;
    options.width = 64;
    options.height = 64;
    options.visible = false;
    options.openGlEs = true;
    std::string error;
    // Declared before the renderer so that it is destroyed after it, as in the GlFrame fixture.
    auto window = DesktopWindow::open(options, &error);
    if (!window) GTEST_SKIP() << error;
    auto backend = makeGlBackend(&error);
    ASSERT_TRUE(backend) << error;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(backend->description().rfind("OpenGL ES 3", 0), 0u) << backend->description();
    Renderer renderer(std::move(backend), std::string(SALTWAKE_BINARY_DIR) + "/assets/fonts");
    SceneFrame frame;
    frame.screenSize = {64, 64};
    CameraItem camera;
    camera.view.position = {0, 5, -30};
    camera.view.screenSize = frame.screenSize;
    camera.clearColor = Color(0, 0, 1, 1);
    frame.cameras.push_back(camera);
    frame.meshes.push_back(
        {"SeaTile", renderer.findMaterial("Sea"), Mat4::identity(), Color::white(), nullptr, 0});
    UiTextItem text;
    text.corners = {Vec2{0, 0}, Vec2{64, 0}, Vec2{64, 20}, Vec2{0, 20}};
    text.text = "ok";
    frame.ui.add(text);
    renderer.render(frame);
    const ImageData img = renderer.readScreen();
    ASSERT_EQ(img.width, 64);
    // Row 2 is near the top of the image, while the text box covers UI heights 0 to 20 at the
    // bottom, so the text cannot touch this pixel.
    EXPECT_GT(img.pixel(2, 2)[2], 240); // the clear colour made it through the post pass
}

} // namespace
} // namespace sw
