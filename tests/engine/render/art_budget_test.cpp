// New art beyond a render's time budget waits for later frames instead of stalling one.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/render/art/art.h"
#include "engine/render/render.h"

namespace sw {
namespace {

// These tests measure art-making with a hand-driven clock: drawing a sprite is the step that
// advances it, so the time after a render tells how many sprites were made. The canvas asks for
// all five sprites, so one render has 20 ms of work to do or put off.
struct Fixture {
    ManualClock clock;
    ArtCatalogue catalogue;
    SceneFrame frame;

    // Five sprites on the canvas, each costing 4 ms of the clock to make.
    Fixture() {
        for (int i = 0; i < 5; ++i) {
            catalogue.sprites.push_back(
                {"sprite" + std::to_string(i), 8, 8, [this](art::Canvas&) { clock.advance(0.004); }, {}});
            UiImageItem item;
            item.image = "sprite" + std::to_string(i);
            item.corners = {Vec2{0, 0}, Vec2{10, 0}, Vec2{10, 10}, Vec2{0, 10}};
            frame.ui.add(item);
        }
    }
};

TEST(RendererArtBudget, ArtBeyondTheBudgetWaitsForTheNextFramesAndNoBudgetMakesAllAtOnce) {
    Fixture f;
    Renderer budgeted(std::make_unique<RecordingBackend>(),
                      std::string(SALTWAKE_BINARY_DIR) + "/assets/fonts");
    budgeted.art().add(f.catalogue);
    budgeted.setArtBudget(0.010, f.clock);
    budgeted.render(f.frame);
    // The third sprite starts at 8 ms, inside the budget, and is finished although it ends at 12
    // ms.
    EXPECT_TRUE(budgeted.artPending()) << "three sprites fit the 10 ms, two wait";
    EXPECT_NEAR(f.clock.now(), 0.012, 1e-9);
    budgeted.render(f.frame);
    EXPECT_FALSE(budgeted.artPending());
    EXPECT_NEAR(f.clock.now(), 0.020, 1e-9) << "the rest made in the next frame, nothing twice";

    // A fresh fixture starts again from zero; without a setArtBudget call, one render makes 5 x 4
    // ms.
    Fixture g;
    Renderer whole(std::make_unique<RecordingBackend>(), std::string(SALTWAKE_BINARY_DIR) + "/assets/fonts");
    whole.art().add(g.catalogue);
    whole.render(g.frame);
    EXPECT_FALSE(whole.artPending());
    EXPECT_NEAR(g.clock.now(), 0.020, 1e-9);
}

} // namespace
} // namespace sw
