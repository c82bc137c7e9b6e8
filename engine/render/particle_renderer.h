// The ParticleRenderer component.
#pragma once

#include <string>
#include <vector>

#include "engine/render/render_component.h"
#include "engine/render/scene_frame.h"

namespace sw {

// Draws the live particles of the ParticleEmitter on the same object with this image and blend
// (an emitter alone draws soft dots); without an emitter it draws `particles` (world space), which
// code may fill every frame. Emitters inside a screen canvas draw with the UI, in pixels.
class ParticleRenderer : public RenderComponent {
public:
    static void describe(TypeBuilder<ParticleRenderer>& t);
    std::string image; // empty: a soft dot
    bool additive = false;
    std::vector<ParticleItem> particles;

    void contribute(FrameBuilder& out) const override;
};

} // namespace sw
