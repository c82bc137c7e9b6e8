// Materials: named sets of shader inputs, and per-renderer overrides of them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace sw {

enum class ShaderKind : std::uint8_t {
    Lit,    // vertex colours x colour, sun + ambient light, fog
    Unlit,  // vertex colours x colour, fog
    Sea,    // water: waves, ripples, sky reflection and glints from world position and time;
            // "_WaterLook" 0 keeps the plain faceted water (the cheaper look, for comparisons)
    Fill,   // unlit bar: "_Fill" of the u coordinate shows "_Color", the rest "_EmptyColor"
    Sprite, // textured, unlit (sprites, lines, particles)
};

// A named set of shader inputs. Numeric and colour properties are looked up by name; a few of them
// ("_Fill", or any listed in instanceSlots) may change per renderer without breaking instancing.
struct Material {
    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    Color color = Color::white();
    std::string texture;      // image name in the sprite library; empty is plain white
    bool transparent = false; // alpha-blended, drawn after opaque geometry, back to front
    bool depthWrite = true;
    bool fog = true;
    std::vector<std::pair<std::string, float>> floats;
    std::vector<std::pair<std::string, Color>> colors;
    // Up to four float property names whose per-renderer values travel with each instance.
    std::array<std::string, 4> instanceSlots{"_Fill", "", "", ""};

    float getFloat(std::string_view property, float fallback = 0) const;
    Color getColor(std::string_view property, Color fallback = Color::white()) const;
    bool hasFloat(std::string_view property) const;
    void setFloat(std::string_view property, float value);
    void setColor(std::string_view property, Color value);

    // Interpolates every numeric and colour property the two share (and the main colour); the
    // rest (shader, texture, flags) comes from `from`. t is clamped to 0..1.
    static Material blend(const Material& from, const Material& to, float t);
    bool operator==(const Material&) const = default;
};

// Per-renderer overrides of material properties ("a property block"): renderers sharing one
// material show different values. "_Color" tints the instance.
struct MaterialProperties {
    std::vector<std::pair<std::string, float>> floats;
    std::vector<std::pair<std::string, Color>> colors;
    void setFloat(std::string_view property, float value);
    void setColor(std::string_view property, Color value);
    std::optional<float> getFloat(std::string_view property) const;
    std::optional<Color> getColor(std::string_view property) const;
    bool empty() const { return floats.empty() && colors.empty(); }
    void clear() {
        floats.clear();
        colors.clear();
    }
};

} // namespace sw
