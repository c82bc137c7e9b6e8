// The render types and enumerations under the names the data files use; each type describes its
// fields in its own .cpp.
#include "engine/data/registry.h"
#include "engine/render/render.h"

namespace sw {

void registerRenderTypes(Registry& registry) {
    registry.enumeration<ShaderKind>("ShaderKind", {{"Lit", ShaderKind::Lit},
                                                    {"Unlit", ShaderKind::Unlit},
                                                    {"Sea", ShaderKind::Sea},
                                                    {"Fill", ShaderKind::Fill},
                                                    {"Sprite", ShaderKind::Sprite}});
    registry.enumeration<TextAlign>(
        "TextAlign", {{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}});
    registry.asset<MaterialAsset>("Material");
    registry.component<Camera>("Camera");
    registry.component<MeshRenderer>("MeshRenderer");
    registry.component<SpriteRenderer>("SpriteRenderer");
    registry.component<TextRenderer>("TextRenderer");
    registry.component<LineRenderer>("LineRenderer");
    registry.component<Light>("Light");
    registry.component<PostProcessVolume>("PostProcessVolume");
    registry.component<ParticleRenderer>("ParticleRenderer");
}

} // namespace sw
