// Makes the boat it sits on the first thing the eye finds, on any sea and at any hour: a soft dark
// pool under it by day, a pale halo round it by night (its outline against the dark water), and
// its own lights (red to port, green to starboard, white at the stern and masthead) that grow
// brighter as the night look fades in.
#pragma once

#include "engine/core/math.h"
#include "engine/render/render_component.h"

namespace sw {

class BoatHighlight : public RenderComponent {
public:
    static void describe(TypeBuilder<BoatHighlight>& t);
    float size = 9; // across the pool and the halo
    Color dayPool{0, 0.03f, 0.1f, 0.6f};
    Color nightHalo{0.75f, 0.9f, 1, 0.6f};
    float lightSize = 2.2f; // of each light at night; about half of it by day
    float beam = 0.85f;     // the glow the masthead light throws on the water at night, 0..1
    float lift = 0.7f;      // above the wave crests

    void contribute(FrameBuilder& out) const override;
    // How far the night look has faded in: 0 by day, 1 at night (from the day-night manager).
    float nightAmount() const;
};

} // namespace sw
