// Frames drawn on a real GL context (Mesa under Xvfb). Skipped when no display is available.
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/render/render.h"
#include "platform/desktop/desktop.h"

namespace sw {
namespace {

class GlFrame : public ::testing::Test {
protected:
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
        frame_.screenSize = {float(window_->pixelWidth()), float(window_->pixelHeight())};
    }

    CameraItem camera(Vec3 position, Quat rotation) const {
        CameraItem c;
        c.view.position = position;
        c.view.rotation = rotation;
        c.view.screenSize = frame_.screenSize;
        c.clearColor = Color(0.2f, 0.4f, 0.6f, 1);
        return c;
    }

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
    Material red = renderer_->material("Lit");
    red.name = "RedUnlit";
    red.shader = ShaderKind::Unlit;
    red.color = Color::red();
    const Material& mat = renderer_->addMaterial(red);
    frame_.meshes.push_back({"Cube", &mat, Mat4::identity(), Color::white(), nullptr, 0});
    const RenderStats stats = renderer_->render(frame_);
    EXPECT_EQ(stats.drawCalls, 2u); // the cube and the post pass
    const ImageData img = renderer_->readScreen();
    ASSERT_EQ(img.width, window_->pixelWidth());
    const std::uint8_t* corner = pixel(img, 0.02f, 0.02f);
    EXPECT_NEAR(corner[0], 51, 2);
    EXPECT_NEAR(corner[1], 102, 2);
    EXPECT_NEAR(corner[2], 153, 2);
    const std::uint8_t* centre = pixel(img, 0.5f, 0.5f);
    EXPECT_GT(centre[0], 240);
    EXPECT_LT(centre[1], 10);
}

} // namespace
} // namespace sw
