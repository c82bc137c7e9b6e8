// The coin glow: every coin gain switches the glow widget on for `glowRate` seconds per coin (game
// time). Each gain runs its own timer and whichever timer ends switches the glow off.
#pragma once

#include "engine/core/component.h"
#include "engine/data/describe.h"
#include "engine/ui/graphic.h"

namespace sw {

class CoinSo;

class ActivateParticles : public Component {
public:
    static void describe(TypeBuilder<ActivateParticles>& t);
    CoinSo* coin = nullptr;
    float glowRate = 0.1f;        // seconds per coin gained
    Handle<Image> particleSystem; // the glow graphic; the image on the same object when left empty

    void onLoaded() override;
    void onEnable() override;
    void onDisable() override;

    void playParticles(int increasedAmount);
};

} // namespace sw
