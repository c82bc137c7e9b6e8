/*
 * Plays a font size tween on a label, with the caller's Tween remembering the pulse in progress.
 */
#include "game/hud/label_pulse.h"

#include "engine/anim/animation_system.h"
#include "engine/anim/object_tweens.h"
#include "engine/ui/graphic.h"

namespace sw {

void pulseFontSize(World& world, Text& label, Tween& running, const TweenTiming& timing, float increase) {
    // This must precede the size read: a 40 to 50 pulse interrupted at 46 would otherwise make 46
    // the next base, and the label would creep larger.
    if (running.isAlive()) running.complete();
    const float from = label.fontSize;
    const Handle<Text> target(&label);
    running = tweens(world).play(tweenFloat(label, from, from + increase, timing, [target](float size) {
        if (Text* t = target.get()) t->fontSize = size;
    }));
}

} // namespace sw
