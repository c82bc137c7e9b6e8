// The desktop loop: a timed run with a screenshot, and the error when no display can be opened.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/render/render.h"
#include "engine/runtime/runtime.h"
#include "platform/desktop/desktop.h"

namespace sw {
namespace {

// These tests run the whole desktop loop through runDesktop and check its exit status and what it
// leaves behind. smallRun gives them a tiny hidden window without vsync and a run of 0.05 seconds.
// One test points DISPLAY at nothing to force the failure path, the other needs a working display.
// The Engine belongs to the test, so its world and last render can still be inspected after the
// loop has returned.
DesktopOptions smallRun(std::string screenshot) {
    DesktopOptions o;
    o.window.width = 90;
    o.window.height = 160;
    o.window.visible = false;
    o.window.vsync = false;
    o.seconds = 0.05;
    o.screenshotPath = std::move(screenshot);
    o.fontFolder = std::string(SALTWAKE_BINARY_DIR) + "/assets/fonts";
    return o;
}

TEST(DesktopRun, WithoutADisplayItFailsWithStatusTwo) {
    const char* saved = std::getenv("DISPLAY");
    // The text is copied because setenv may invalidate the pointer that getenv returned.
    const std::string keep = saved ? saved : "";
    setenv("DISPLAY", ":nowhere.99", 1);
    Engine engine;
    testing::internal::CaptureStderr();
    const int status = runDesktop(smallRun(""), engine);
    const std::string err = testing::internal::GetCapturedStderr();
    // DISPLAY is put back before any expectation runs, so later tests in this process see the
    // original value. An unset variable is unset again, not left empty.
    if (saved)
        setenv("DISPLAY", keep.c_str(), 1);
    else
        unsetenv("DISPLAY");
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.find("cannot open a window"), std::string::npos) << err;
    // One newline means the failure is reported as a single line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

TEST(DesktopRun, TimedRunStepsExactFramesFeedsInputAndWritesTheScreenshot) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const std::string path = std::string(SALTWAKE_BINARY_DIR) + "/desktop_run_test.png";
    // Deleting the picture of an earlier run makes the existence check below prove that this run
    // wrote it.
    std::filesystem::remove(path);
    Engine engine;
    World& world = engine.world();
    GameObject& cam = world.createObject("MainCamera");
    cam.addComponent<Camera>().clearColor = Color(1, 0, 0, 1);
    int fed = 0;
    DesktopHooks hooks;
    hooks.feedInput = [&](Input&, const DeviceState&, float dt) {
        EXPECT_FLOAT_EQ(dt, 1.0f / 60.0f);
        ++fed;
    };
    ASSERT_EQ(runDesktop(smallRun(path), engine, hooks), 0);
    const RenderStats last = engine.lastRender();
    EXPECT_EQ(fed, 3);             // 0.05 s of 1/60 s frames
    EXPECT_EQ(last.drawCalls, 1u); // an empty scene: only the post pass
    EXPECT_EQ(world.time().frameCount(), 3u);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(world.services().get<Renderer>(), nullptr); // withdrawn when the run ends
}

} // namespace
} // namespace sw
