/*
 * Fits the map camera's viewport to the current screen each frame, then moves the object over the
 * tracked position. The viewport found at the first fit is kept as the source of each later one,
 * so repeated fits do not compound. With frame shortcuts on, the last camera, screen and result
 * are remembered so an unchanged frame skips the work.
 */
#include "game/player/mini_map.h"

#include <algorithm>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace sw {

// With a 1000 x 500 area filling the screen and a design of (0.75, 0.75, 0.2, 0.2), the side is
// min(200, 100) = 100. Across, the right margin of 50 is the nearer one and halves to 25, so the
// square starts at 1000 - 25 - 100 = 875, or 0.875.
Vec4 squareViewport(Vec4 designed, Rect area, Vec2 screen) {
    const float side = std::min(designed.z * area.width, designed.w * area.height);
    // The negated test also turns away a NaN side. Past it, the divisions in the lambda and by the
    // screen size have non-zero divisors.
    if (!(side > 0) || screen.x <= 0 || screen.y <= 0) return designed;
    // One axis: where the square starts, in pixels.
    const auto place = [side](float start, float length, float origin, float extent) {
        const float shrink = side / (length * extent);
        const float before = start * extent, after = (1 - start - length) * extent;
        return origin + (before <= after ? before * shrink : extent - after * shrink - side);
    };
    return {place(designed.x, designed.z, area.x, area.width) / screen.x,
            place(designed.y, designed.w, area.y, area.height) / screen.y, side / screen.x, side / screen.y};
}

void MiniMap::onFrame() {
    // Comes before the target test, so the view is fitted even while no asset is set.
    placeView();
    TargetSo* asset = targetSo;
    if (!asset) return;
    const Vec3 target = asset->position();
    transform().setPosition({target.x, transform().position().y, target.z});
}

void MiniMap::placeView() {
    const bool quick = world().frameShortcuts();
    Camera* camera = quick ? camera_.get() : nullptr;
    if (!camera) camera = gameObject().getComponent<Camera>();
    // A camera that renders to a texture keeps its viewport untouched.
    if (!camera || !camera->targetTexture.empty()) return;
    if (!designedViewport_) designedViewport_ = camera->viewportRect;
    const Screen& screen = world().screen();
    // The frame's shortcut: the same screen and a viewport nothing else wrote keep the square.
    if (quick && camera_.get() == camera && screen.width == placedFor_.width &&
        screen.height == placedFor_.height && screen.safeInsets == placedFor_.safeInsets &&
        std::memcmp(&camera->viewportRect, &placed_, sizeof placed_) == 0)
        return;
    camera->viewportRect = squareViewport(*designedViewport_, safeScreenArea(screen),
                                          {float(screen.width), float(screen.height)});
    // Remembered only after a fit. If other code writes the viewport later, the byte comparison
    // fails and the square is computed again.
    camera_.reset(camera);
    placedFor_ = screen;
    placed_ = camera->viewportRect;
}

void MiniMap::describe(TypeBuilder<MiniMap>& t) {
    t.field("targetSo", &MiniMap::targetSo);
}

} // namespace sw
