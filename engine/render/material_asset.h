// Materials as designer data (assets/data/NAME.json).
#pragma once

#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace sw {

template <class T>
class TypeBuilder;

struct MaterialFloat {
    std::string name;
    float value = 0;
    static void describe(TypeBuilder<MaterialFloat>& t);
};

struct MaterialColor {
    std::string name;
    Color value = Color::white();
    static void describe(TypeBuilder<MaterialColor>& t);
};

// A material defined in assets/data/NAME.json ({"type": "Material", "fields": {...}}). Mesh
// renderers name it like a built-in material; components that blend materials hold it by asset.
class MaterialAsset : public DataAsset {
public:
    static void describe(TypeBuilder<MaterialAsset>& t);
    ShaderKind shader = ShaderKind::Lit;
    Color color = Color::white();
    std::string texture;
    bool transparent = false;
    bool fog = true;
    std::vector<MaterialFloat> floats;
    std::vector<MaterialColor> colors;

    // The material these fields describe (rebuilt when the asset is read).
    const Material& material() const { return material_; }
    void rebuild();
    void onEnable() override { rebuild(); }

private:
    Material material_;
};

} // namespace sw
