/*
 * Carries a marker from pool to pool: setTarget gives it a target and a picture and shows it, and
 * releaseWhenLost hides it and sends it back.
 */
#include "game/hud/indicator_base.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/world/script_able_pool.h"

namespace sw {

void IndicatorBase::onLoaded() {
    if (!image) image.reset(gameObject().getComponent<Image>());
    // Taken before setTarget can overwrite the sprite; read later, a custom picture could become
    // the default.
    if (defaultSprite.empty() && image) defaultSprite = image->sprite;
}

void IndicatorBase::onFirstFrame() {
    if (!cam) cam.reset(Camera::main(world()));
}

void IndicatorBase::show() {
    if (!isShown) return;
    if (HideAbleAnimation* anim = hideAbleAnimation.get()) anim->show();
    isShown = false;
}

void IndicatorBase::hide() {
    if (isShown) return;
    if (HideAbleAnimation* anim = hideAbleAnimation.get()) anim->hide();
    isShown = true;
}

void IndicatorBase::setTarget(GameObject& t) {
    setTarget(t, defaultSprite);
}

void IndicatorBase::setTarget(GameObject& t, const std::string& sprite) {
    target.reset(&t);
    if (Image* img = image.get()) img->sprite = sprite;
    show();
}

bool IndicatorBase::releaseWhenLost() {
    if (target && target->activeInHierarchy()) return false;
    // Hiding before the return leaves isShown true, so the show in the next setTarget runs its
    // animation.
    hide();
    target.reset();
    if (pool)
        pool->release(gameObject());
    else
        gameObject().setActive(false);
    return true;
}

} // namespace sw
