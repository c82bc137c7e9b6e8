/*
 * Turns the fields a designer edits into the Material that renderers draw with, and describes
 * those fields to the type builder. They reach material() only through rebuild(), so a field
 * changed after onEnable() has no effect until rebuild() runs again.
 */
#include "engine/render/material_asset.h"

#include "engine/data/registry.h"

namespace sw {

void MaterialFloat::describe(TypeBuilder<MaterialFloat>& t) {
    t.field("name", &MaterialFloat::name).field("value", &MaterialFloat::value);
}

void MaterialColor::describe(TypeBuilder<MaterialColor>& t) {
    t.field("name", &MaterialColor::name).field("value", &MaterialColor::value);
}

void MaterialAsset::rebuild() {
    // Starting from defaults drops properties set by an earlier rebuild; assigning in place keeps
    // references from material() pointing at the current values.
    material_ = Material{};
    material_.name = name();
    material_.shader = shader;
    material_.color = color;
    material_.texture = texture;
    material_.transparent = transparent;
    // Derived rather than authored: a blended surface must not hide what is drawn behind it later.
    material_.depthWrite = !transparent;
    material_.fog = fog;
    for (const MaterialFloat& f : floats)
        material_.setFloat(f.name, f.value);
    for (const MaterialColor& c : colors)
        material_.setColor(c.name, c.value);
}

void MaterialAsset::describe(TypeBuilder<MaterialAsset>& t) {
    t.field("shader", &MaterialAsset::shader)
        .field("color", &MaterialAsset::color)
        .field("texture", &MaterialAsset::texture)
        .field("transparent", &MaterialAsset::transparent)
        .field("fog", &MaterialAsset::fog)
        .field("floats", &MaterialAsset::floats)
        .field("colors", &MaterialAsset::colors);
}

} // namespace sw
