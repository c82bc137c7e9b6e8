/*
 * Draws the boat's highlight afresh on each contribute call as one flat sprite and one batch of
 * glowing particles. Both scale with a single number, nightAmount, which is read from the weight
 * of the day-night manager's night volume, so the highlight follows the fade without a timer of
 * its own. Nothing is kept between calls: position, heading and night amount are read again each
 * time.
 */
#include "game/world/boat_highlight.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/render/post_process_volume.h"
#include "game/world/day_night_cycle_manager.h"

namespace sw {

float BoatHighlight::nightAmount() const {
    const DayNightCycleManager* cycle = DayNightCycleManager::instance(world());
    const PostProcessVolume* night = cycle ? cycle->nightPostProcessVolume.get() : nullptr;
    // Without a manager or a night volume the boat keeps its day look. The clamp keeps the blends
    // below within their end values.
    return night ? std::clamp(night->weight, 0.0f, 1.0f) : 0.0f;
}

void BoatHighlight::contribute(FrameBuilder& out) const {
    const Transform& t = transform();
    const float night = nightAmount();
    const Vec3 at = t.position();
    const int layer = gameObject().layer();

    SpriteItem pool;
    pool.image = "fx/soft_disc";
    // The height is lift itself, not the boat's height plus lift, so the disc stays level when the
    // boat moves up or down.
    pool.position = {at.x, lift, at.z};
    pool.rotation = Quat::euler(90, t.eulerAngles().y, 0); // lying on the sea, long along the boat
    pool.billboard = false;
    pool.size = {size, size * 1.25f};
    pool.color = Color::lerp(dayPool, nightHalo, night);
    pool.layer = layer;
    pool.sortingOrder = -10; // under the other sprites
    out.frame.sprites.push_back(pool);

    // The lights, in the boat's own space (x right, z forward), kept bright under the night look.
    struct Lamp {
        Vec3 local;
        Color color;
        float scale;
    };
    const Lamp lamps[] = {{{-0.85f, 1.1f, 0.6f}, Color::hex(0xff4a3d), 1.0f},
                          {{0.85f, 1.1f, 0.6f}, Color::hex(0x4dff7a), 1.0f},
                          {{0, 1.2f, -2.1f}, Color::hex(0xfff3d6), 0.9f},
                          {{0, 3.2f, 0.4f}, Color::hex(0xfff8e8), 1.2f}};
    ParticleBatchItem glow;
    glow.image = "fx/light";
    glow.glow = true;
    glow.layer = layer;
    // Size runs from 0.45 by day to 1 at night, opacity from 0.5 to 1. Halfway through a fade
    // (night 0.5) lit is 0.725, so the masthead lamp measures 2.2 * 1.2 * 0.725, about 1.9.
    const float lit = 0.45f + 0.55f * night;
    for (const Lamp& lamp : lamps) {
        Color c = lamp.color;
        c.a = 0.5f + 0.5f * night;
        glow.particles.push_back({t.transformPoint(lamp.local), lightSize * lamp.scale * lit, c});
    }
    // By day the glow would have almost no opacity, so it is left out. At full night its alpha is
    // 0.35 * 0.85, about 0.3.
    if (night > 0.01f) {
        // The masthead lamp lighting the water ahead of the bow.
        const Vec3 ahead = t.transformPoint({0, 0, 3.5f});
        glow.particles.push_back(
            {{ahead.x, lift, ahead.z}, size * 0.9f, Color{1, 0.95f, 0.8f, 0.35f * beam * night}});
    }
    out.frame.particles.push_back(std::move(glow));
}

void BoatHighlight::describe(TypeBuilder<BoatHighlight>& t) {
    t.field("size", &BoatHighlight::size)
        .field("dayPool", &BoatHighlight::dayPool)
        .field("nightHalo", &BoatHighlight::nightHalo)
        .field("lightSize", &BoatHighlight::lightSize)
        .field("beam", &BoatHighlight::beam)
        .field("lift", &BoatHighlight::lift);
}

} // namespace sw
