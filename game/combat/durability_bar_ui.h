// The heart bar of the in-game interface: the hearts jump to the new fill at once and a white
// trail behind them follows in 0.3 s of game time; the heart picture changes while immune.
// Enabling shows the asset as it is (after a revive the bar was hidden while the health filled).
#pragma once

#include <string>

#include "engine/anim/anim.h"
#include "engine/core/component.h"
#include "engine/ui/ui.h"

namespace sw {

class DurabilitySo;

class DurabilityBarUI : public Component {
public:
    static void describe(TypeBuilder<DurabilityBarUI>& t);
    static constexpr float kTrailSeconds = 0.3f;

    DurabilitySo* durabilitySo = nullptr;
    Handle<Image> hearts;           // the image on the same object when unset
    Handle<Image> whiteFx;          // the trail
    std::string heartImage;         // sprite while damage is allowed
    std::string heartImageOnImmune; // sprite while immune

    // The onCurrentValueChanged listener.
    void fill(float current, float max);
    // The onDamagePermissionChanged listener.
    void damagePermission(bool status);

    void onEnable() override;

private:
    Tween trail_;
};

} // namespace sw
