// The MeshRenderer component.
#pragma once

#include <optional>
#include <string>

#include "engine/render/material.h"
#include "engine/render/render_component.h"

namespace sw {

// Draws a library mesh with a material. Renderers with the same mesh and shared material are drawn
// in one instanced call, whatever their colour and property block.
class MeshRenderer : public RenderComponent {
public:
    static void describe(TypeBuilder<MeshRenderer>& t);
    std::string mesh = "Cube";
    std::string material = "Lit"; // a Renderer material by name
    Color color = Color::white(); // tints this renderer only

    // The per-renderer property block: read it, change it, write it back.
    const MaterialProperties& propertyBlock() const { return properties_; }
    void setPropertyBlock(MaterialProperties block) { properties_ = std::move(block); }
    // This renderer's own material (a copy of the shared one on first use); changes affect only it.
    Material& materialInstance();
    void setMaterialInstance(Material own) { instance_ = std::move(own); }
    bool hasMaterialInstance() const { return instance_.has_value(); }
    // The material drawn this frame: the own instance, else the shared one (nullptr if unknown).
    const Material* currentMaterial() const;

    void contribute(FrameBuilder& out) const override;

private:
    const Material* sharedMaterial(Renderer* renderer) const;
    MaterialProperties properties_;
    std::optional<Material> instance_;
    // The shared material last found for `material` (renderer materials and assets live as long
    // as the World).
    mutable const Material* cached_ = nullptr;
    mutable std::string cachedName_;
};

} // namespace sw
