// The PostProcessVolume component.
#pragma once

#include "engine/render/look.h"
#include "engine/render/render_component.h"

namespace sw {

// A screen-wide look with a weight; the weights of all volumes blend (see blendLooks).
class PostProcessVolume : public RenderComponent {
public:
    static void describe(TypeBuilder<PostProcessVolume>& t);
    float weight = 1;
    Color tint = Color::white();
    float exposure = 1;
    float saturation = 1;
    float contrast = 1;
    float vignette = 0;
    Color vignetteColor = Color::black();

    Look look() const;
    void contribute(FrameBuilder& out) const override;
};

} // namespace sw
