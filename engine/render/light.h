// The Light component: the sun, the ambient light and the fog.
#pragma once

#include "engine/render/render_component.h"

namespace sw {

// The sun (a directional light along the object's forward), the ambient light and the fog.
class Light : public RenderComponent {
public:
    static void describe(TypeBuilder<Light>& t);
    Color color = Color::white();
    float intensity = 1;
    Color ambient{0.45f, 0.5f, 0.6f, 1};
    bool fog = true;
    Color fogColor{0.62f, 0.8f, 0.92f, 1};
    float fogStart = 60;
    float fogEnd = 220;

    void contribute(FrameBuilder& out) const override;
};

} // namespace sw
