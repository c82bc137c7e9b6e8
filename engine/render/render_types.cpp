// Designer fields of the render components and the material asset.
#include "engine/data/registry.h"
#include "engine/render/render.h"

namespace sw {

void MaterialFloat::describe(TypeBuilder<MaterialFloat>& t) {
    t.field("name", &MaterialFloat::name).field("value", &MaterialFloat::value);
}

void MaterialColor::describe(TypeBuilder<MaterialColor>& t) {
    t.field("name", &MaterialColor::name).field("value", &MaterialColor::value);
}

void MaterialAsset::rebuild() {
    material_ = Material{};
    material_.name = name();
    material_.shader = shader;
    material_.color = color;
    material_.texture = texture;
    material_.transparent = transparent;
    material_.depthWrite = !transparent;
    material_.fog = fog;
    for (const MaterialFloat& f : floats)
        material_.setFloat(f.name, f.value);
    for (const MaterialColor& c : colors)
        material_.setColor(c.name, c.value);
}

void registerRenderTypes(Registry& registry) {
    registry.enumeration<ShaderKind>("ShaderKind", {{"Lit", ShaderKind::Lit},
                                                    {"Unlit", ShaderKind::Unlit},
                                                    {"Sea", ShaderKind::Sea},
                                                    {"Fill", ShaderKind::Fill},
                                                    {"Sprite", ShaderKind::Sprite}});
    registry.enumeration<TextAlign>(
        "TextAlign", {{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}});
    registry.asset<MaterialAsset>("Material")
        .field("shader", &MaterialAsset::shader)
        .field("color", &MaterialAsset::color)
        .field("texture", &MaterialAsset::texture)
        .field("transparent", &MaterialAsset::transparent)
        .field("fog", &MaterialAsset::fog)
        .field("floats", &MaterialAsset::floats)
        .field("colors", &MaterialAsset::colors);
    registry.component<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("clearColor", &Camera::clearColor)
        .field("clearColorBuffer", &Camera::clearColorBuffer)
        .field("depth", &Camera::depth)
        .field("viewportRect", &Camera::viewportRect)
        .field("cullingMask", &Camera::cullingMask)
        .field("targetTexture", &Camera::targetTexture)
        .field("targetSize", &Camera::targetSize);
    registry.component<MeshRenderer>("MeshRenderer")
        .field("mesh", &MeshRenderer::mesh)
        .field("material", &MeshRenderer::material)
        .field("color", &MeshRenderer::color);
    registry.component<SpriteRenderer>("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("size", &SpriteRenderer::size)
        .field("billboard", &SpriteRenderer::billboard)
        .field("sortingOrder", &SpriteRenderer::sortingOrder);
    registry.component<TextRenderer>("TextRenderer")
        .field("text", &TextRenderer::text)
        .field("color", &TextRenderer::color)
        .field("size", &TextRenderer::size)
        .field("bold", &TextRenderer::bold)
        .field("alignment", &TextRenderer::alignment)
        .field("billboard", &TextRenderer::billboard);
    registry.component<LineRenderer>("LineRenderer")
        .field("positions", &LineRenderer::positions)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("width", &LineRenderer::width)
        .field("color", &LineRenderer::color);
    registry.component<Light>("Light")
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("ambient", &Light::ambient)
        .field("fog", &Light::fog)
        .field("fogColor", &Light::fogColor)
        .field("fogStart", &Light::fogStart)
        .field("fogEnd", &Light::fogEnd);
    registry.component<PostProcessVolume>("PostProcessVolume")
        .field("weight", &PostProcessVolume::weight)
        .field("tint", &PostProcessVolume::tint)
        .field("exposure", &PostProcessVolume::exposure)
        .field("saturation", &PostProcessVolume::saturation)
        .field("contrast", &PostProcessVolume::contrast)
        .field("vignette", &PostProcessVolume::vignette)
        .field("vignetteColor", &PostProcessVolume::vignetteColor);
    registry.component<ParticleRenderer>("ParticleRenderer")
        .field("image", &ParticleRenderer::image)
        .field("additive", &ParticleRenderer::additive);
}

} // namespace sw
