// Material property lookup, per-renderer overrides and blending between two materials.
#include <algorithm>

#include "engine/render/frame_plan.h"
#include "engine/render/look.h"
#include "engine/render/material.h"
#include "engine/render/material_asset.h"
#include "engine/render/scene_frame.h"

namespace sw {

namespace {

// Linear search that returns the first match. The pointer leads into the list itself, so it goes
// stale once the list grows; null means the name is absent, which a stored zero could not show.
template <typename T>
const T* findProperty(const std::vector<std::pair<std::string, T>>& list, std::string_view name) {
    for (const auto& [key, value] : list)
        if (key == name) return &value;
    return nullptr;
}

// Overwrites a matching entry in place, otherwise appends, so setting a name twice leaves one
// entry. Entries keep the order they were first set in, and Material's defaulted equality compares
// the lists in that order.
template <typename T>
void setProperty(std::vector<std::pair<std::string, T>>& list, std::string_view name, T value) {
    for (auto& [key, existing] : list)
        if (key == name) {
            existing = value;
            return;
        }
    list.emplace_back(std::string(name), value);
}

} // namespace

float Material::getFloat(std::string_view property, float fallback) const {
    const float* v = findProperty(floats, property);
    return v ? *v : fallback;
}

// "_Color" is answered from the main colour field before the list is searched, so the fallback
// never applies to it.
Color Material::getColor(std::string_view property, Color fallback) const {
    if (property == "_Color") return color;
    const Color* v = findProperty(colors, property);
    return v ? *v : fallback;
}

bool Material::hasFloat(std::string_view property) const {
    return findProperty(floats, property) != nullptr;
}

void Material::setFloat(std::string_view property, float value) {
    setProperty(floats, property, value);
}

// Mirrors getColor: "_Color" goes to the main field, because a list entry of that name would never
// be read back.
void Material::setColor(std::string_view property, Color value) {
    if (property == "_Color") {
        color = value;
        return;
    }
    setProperty(colors, property, value);
}

// Works on a copy of `from`, so a property found only in `to` is left out even at t = 1. A shared
// float of 2 and 6 at t = 0.25 becomes 3.
Material Material::blend(const Material& from, const Material& to, float t) {
    t = clamp01(t);
    Material out = from;
    out.color = Color::lerp(from.color, to.color, t);
    for (auto& [key, value] : out.floats)
        if (const float* other = findProperty(to.floats, key)) value = lerpUnclamped(value, *other, t);
    for (auto& [key, value] : out.colors)
        if (const Color* other = findProperty(to.colors, key)) value = Color::lerp(value, *other, t);
    return out;
}

void MaterialProperties::setFloat(std::string_view property, float value) {
    setProperty(floats, property, value);
}

// There is no main colour field here, so "_Color" is stored as an ordinary entry and reads as
// unset until someone sets it.
void MaterialProperties::setColor(std::string_view property, Color value) {
    setProperty(colors, property, value);
}

std::optional<float> MaterialProperties::getFloat(std::string_view property) const {
    const float* v = findProperty(floats, property);
    return v ? std::optional<float>(*v) : std::nullopt;
}

std::optional<Color> MaterialProperties::getColor(std::string_view property) const {
    const Color* v = findProperty(colors, property);
    return v ? std::optional<Color>(*v) : std::nullopt;
}

Look Look::lerp(const Look& a, const Look& b, float t) {
    // Clamped once here, which keeps the unclamped interpolations below between a and b.
    t = clamp01(t);
    Look out;
    out.tint = Color::lerp(a.tint, b.tint, t);
    out.exposure = lerpUnclamped(a.exposure, b.exposure, t);
    out.saturation = lerpUnclamped(a.saturation, b.saturation, t);
    out.contrast = lerpUnclamped(a.contrast, b.contrast, t);
    out.vignette = lerpUnclamped(a.vignette, b.vignette, t);
    out.vignetteColor = Color::lerp(a.vignetteColor, b.vignetteColor, t);
    return out;
}

// One volume of weight 0.25 and exposure 2 leaves 0.75 for neutral: 1 * 0.75 + 2 * 0.25 = 1.25.
// Weights 1 and 3 leave neutral nothing and are divided by 4.
Look blendLooks(const std::vector<WeightedLook>& volumes) {
    // A weighted mean of the looks; whatever weight is missing up to 1 goes to the neutral look.
    float total = 0;
    // Negative weights count as zero; the lambdas below must clamp the same way, or their sums
    // would no longer match the divisor.
    for (const WeightedLook& v : volumes)
        total += std::max(0.0f, v.weight);
    const Look neutral;
    if (total <= 0) return neutral;
    const float neutralWeight = std::max(0.0f, 1.0f - total);
    // Equals 1 when the weights fall short of 1 and their total otherwise, so the divisions below
    // never meet zero.
    const float sum = total + neutralWeight;
    Look out;
    auto mix = [&](auto member) {
        float acc = neutral.*member * neutralWeight;
        for (const WeightedLook& v : volumes)
            acc += v.look.*member * std::max(0.0f, v.weight);
        out.*member = acc / sum;
    };
    auto mixColor = [&](Color Look::*member) {
        Color acc = neutral.*member * neutralWeight;
        for (const WeightedLook& v : volumes)
            acc = acc + v.look.*member * std::max(0.0f, v.weight);
        out.*member = acc * (1.0f / sum);
    };
    // Each field of Look needs its own call; one left out would keep its default whatever the
    // volumes say.
    mixColor(&Look::tint);
    mix(&Look::exposure);
    mix(&Look::saturation);
    mix(&Look::contrast);
    mix(&Look::vignette);
    mixColor(&Look::vignetteColor);
    return out;
}

void SceneFrame::clearItems() {
    cameras.clear();
    meshes.clear();
    sprites.clear();
    lines.clear();
    ribbons.clear();
    particles.clear();
    texts.clear();
    ui.clear();
}

// The counters are reset with the lists, so they never describe commands that are gone.
void FramePlan::clear() {
    commands.clear();
    instances.clear();
    vertices.clear();
    drawCalls = 0;
    triangles = 0;
}

} // namespace sw
