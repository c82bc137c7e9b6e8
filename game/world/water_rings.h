// Rings on the water: the spreading rings where something meets the sea (`WaterRing`, shown once
// each time its object is enabled, as the splash effect is) and the shallows and surf around an
// island (`Shore`). Both are ribbons laid on the sea, so every ring and shore shares one draw.
#pragma once

#include "engine/core/math.h"
#include "engine/render/render_component.h"

namespace sw {

class WaterRing : public RenderComponent {
public:
    static void describe(TypeBuilder<WaterRing>& t);
    float startRadius = 0.6f;
    float growth = 5.5f;     // units per second
    float lifetime = 1.1f;   // seconds
    float width = 0.9f;      // of the ring at its start; it thins as it spreads
    int rings = 2;           // each one starts a little after the one before
    float ringDelay = 0.22f; // seconds between two rings
    Color color{0.93f, 0.97f, 1, 0.9f};
    float lift = 0.75f; // above the wave crests
    // Starts again after each lifetime (a pickup calling from the water) instead of once.
    bool repeat = false;

    void onEnable() override;
    void onFrame() override;
    void contribute(FrameBuilder& out) const override;
    float age() const { return age_; }

private:
    float age_ = 0;
};

class Shore : public RenderComponent {
public:
    static void describe(TypeBuilder<Shore>& t);
    float radius = 7;       // where the island meets the water
    float width = 6;        // of the band of shallows, from the shore outward
    float surfWidth = 0.8f; // the lace of surf breathing outside the shallows
    float surfSpeed = 0.9f; // breaths per second
    Color color = Color::white();
    float lift = 0.7f;

    void contribute(FrameBuilder& out) const override;
};

} // namespace sw
