/*
 * Shows the run's star level as a row of images driven by two events of the shared score asset.
 * Enabling subscribes to both and then applies the current level itself, because the events report
 * only later changes. From then on one event switches images on and off while the other only
 * tweens their colours, so the two never touch the same property.
 */
#include "game/hud/star_view.h"

#include "engine/anim/animation_system.h"
#include "engine/anim/object_tweens.h"
#include "engine/core/game_object.h"
#include "engine/data/registry.h"
#include "game/data/star_point_so.h"

namespace sw {

void StarView::describe(TypeBuilder<StarView>& t) {
    t.field("starPointSo", &StarView::starPointSo)
        .field("images", &StarView::images)
        .operation("SetStars", &StarView::setStars);
}

void StarView::onLoaded() {
    if (!images.empty()) return;
    for (Image* image : gameObject().getComponentsInChildren<Image>(true))
        if (&image->gameObject() != &gameObject()) images.emplace_back(image);
}

void StarView::onEnable() {
    if (!starPointSo) return;
    listen(starPointSo->onStarChanged, &StarView::setStars);
    listen(starPointSo->onPointChange, &StarView::blink);
    setStars(starPointSo->star());
}

void StarView::setStars(int count) {
    // With three images, a count of 2 enables images 0 and 1 and disables 2. An empty handle is
    // skipped but still uses up its index.
    for (std::size_t i = 0; i < images.size(); ++i)
        if (Image* image = images[i].get()) image->setEnabled(int(i) < count);
}

void StarView::blink(int) {
    TweenTiming out;
    out.duration = kBlinkOut;
    TweenTiming in;
    in.duration = kBlinkIn;
    for (const Handle<Image>& handle : images)
        if (Image* image = handle.get())
            tweens(world()).play(tweenChain(
                {tweenColor(*image, Color{0, 0, 0, 0}, out), tweenColor(*image, Color{1, 1, 1, 1}, in)}));
}

} // namespace sw
