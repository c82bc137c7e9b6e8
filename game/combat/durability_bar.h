// A world-space bar over an object: a mesh whose material reads the fill from "_Fill", drawn only
// while the fill is below `showAfter`, always turned toward the camera. Only rises update it (a hit
// leaves it where it was). Without a camera it simply does not turn.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/render/render.h"

namespace sw {

class DurabilitySo;

class DurabilityBar : public Component {
public:
    static void describe(TypeBuilder<DurabilityBar>& t);
    static constexpr std::string_view kFillProperty = "_Fill";

    DurabilitySo* durabilitySo = nullptr;
    Handle<MeshRenderer> meshRenderer; // the first one on the object or its parents when unset
    float showAfter = 0.95f;
    float fill = 0;            // last fill written
    Handle<Camera> mainCamera; // the main camera, taken when created (and again while none)

    // The onIncrease listener (and the refresh when enabled).
    void setHealthBar(float current, float max);
    // Turns the bar to face the camera.
    void alignCamera();
    // Fix-up after loading: the renderer from the object or its parents.
    void onLoaded() override;

    void onCreate() override;
    void onEnable() override;
    void onLateFrame() override;
    void onDisable() override;

private:
    // The frame's shortcut: turned again only when the bar or the camera moved.
    void alignCameraQuick();
    Handle<Camera> alignedTo_;
    std::uint64_t alignedVersion_ = 0;       // the bar's transform version after the last turn
    std::uint64_t alignedCameraVersion_ = 0; // the camera's at the last turn
};

} // namespace sw
