/*
 * Shows durability on screen with two images: hearts jumps to a new ratio at once, while whiteFx
 * slides after it as a trail. Enabling subscribes to value and immunity changes, then sets both
 * images to the present state without animation.
 */
#include "game/combat/durability_bar_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/combat/durability_so.h"

namespace sw {

void DurabilityBarUI::describe(TypeBuilder<DurabilityBarUI>& t) {
    t.field("durabilitySo", &DurabilityBarUI::durabilitySo)
        .field("hearts", &DurabilityBarUI::hearts)
        .field("whiteFx", &DurabilityBarUI::whiteFx)
        .field("heartImage", &DurabilityBarUI::heartImage)
        .field("heartImageOnImmune", &DurabilityBarUI::heartImageOnImmune);
}

void DurabilityBarUI::onEnable() {
    if (!hearts) hearts.reset(gameObject().getComponent<Image>());
    if (!durabilitySo) return;
    listen(durabilitySo->onCurrentValueChanged, &DurabilityBarUI::fill);
    listen(durabilitySo->onDamagePermissionChanged, &DurabilityBarUI::damagePermission);
    const float ratio = DurabilitySo::fillRatio(durabilitySo->getCurrent(), durabilitySo->getMax());
    // A trail still running from before would overwrite the fill set just below.
    trail_.stop();
    for (Image* image : {hearts.get(), whiteFx.get()})
        if (image) image->setFillAmount(ratio);
    damagePermission(durabilitySo->getCanTakeDamage());
}

// When the ratio drops from 0.8 to 0.5, hearts shows 0.5 immediately and whiteFx takes
// kTrailSeconds to reach it. Without whiteFx only hearts changes.
void DurabilityBarUI::fill(float current, float max) {
    const float ratio = DurabilitySo::fillRatio(current, max);
    if (Image* h = hearts.get()) h->setFillAmount(ratio);
    Image* trail = whiteFx.get();
    if (!trail) return;
    trail_.stop(); // a new value replaces the trail still moving toward the old one
    auto* animation = world().services().get<AnimationSystem>();
    // With no animation system the trail jumps straight to the ratio, so it never stays at an old
    // value.
    if (!animation) {
        trail->setFillAmount(ratio);
        return;
    }
    TweenTiming timing;
    timing.duration = kTrailSeconds;
    trail_ = animation->tweens().play(tweenFill(*trail, ratio, timing));
}

// True means damage is allowed and selects the normal sprite. Only the sprite changes, so the fill
// is kept.
void DurabilityBarUI::damagePermission(bool status) {
    if (Image* h = hearts.get()) h->sprite = status ? heartImage : heartImageOnImmune;
}

} // namespace sw
