// Shows the shield bubble and plays the shield sounds while the player cannot take damage, with
// one "DamagePermissionChanged True|False" log line per change.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/data/game_enums.h"

namespace sw {

class HealthSo;
template <class T>
class TypeBuilder;

class ShieldActivator : public Component {
public:
    static void describe(TypeBuilder<ShieldActivator>& t);

    HealthSo* healthSo = nullptr;
    Handle<GameObject> shieldFx; // the bubble
    GameAudiosSounds shieldUpSound = GameAudiosSounds::ShieldUpSound;
    GameAudiosSounds shieldDownSound = GameAudiosSounds::ShieldDownSound;

    // The onDamagePermissionChanged listener.
    void damagePermissionChanged(bool canTakeDamage);

    void onEnable() override;
};

} // namespace sw
