/*
 * Maps animated properties to and from their data-file names, works out how long a clip lasts and
 * lists the fields a clip is stored with. A single name table backs both directions of the
 * mapping, so the spellings stay in step. The describe functions nest: a clip lists its curves and
 * events, and those element types list their own fields.
 */
#include "engine/data/registry.h"
#include <algorithm>

#include "engine/anim/clip.h"
#include "engine/anim/name_table.h"

namespace sw {
namespace {

constexpr std::pair<AnimProperty, std::string_view> kPropertyNames[] = {
    {AnimProperty::PositionX, "position.x"}, {AnimProperty::PositionY, "position.y"},
    {AnimProperty::PositionZ, "position.z"}, {AnimProperty::RotationX, "rotation.x"},
    {AnimProperty::RotationY, "rotation.y"}, {AnimProperty::RotationZ, "rotation.z"},
    {AnimProperty::ScaleX, "scale.x"},       {AnimProperty::ScaleY, "scale.y"},
    {AnimProperty::ScaleZ, "scale.z"},       {AnimProperty::ColorR, "color.r"},
    {AnimProperty::ColorG, "color.g"},       {AnimProperty::ColorB, "color.b"},
    {AnimProperty::ColorA, "color.a"},
};

} // namespace

template <>
anim_detail::NameTable<AnimProperty> anim_detail::namesOf<AnimProperty>() {
    return kPropertyNames;
}

std::string_view animPropertyName(AnimProperty property) {
    return anim_detail::nameOf<AnimProperty>(kPropertyNames, property);
}

std::string parseAnimProperty(std::string_view name, AnimProperty& out) {
    // Handled ahead of the table, which pairs each property with exactly one spelling. The empty
    // string returned here means success.
    if (name == "alpha") {
        out = AnimProperty::ColorA;
        return {};
    }
    return anim_detail::parseName<AnimProperty>(kPropertyNames, "animated property", name, out);
}

float AnimationClip::duration() const {
    // A zero or negative length counts as unset, and the end is then searched for on each call.
    // With curves ending at 1 and 1.5 and an event at 2, the result is 2; with no keys or events
    // it is 0.
    if (length > 0) return length;
    float end = 0;
    // Reads just the last key of a curve, so keys must be in time order. The empty check keeps
    // back() off an empty list.
    for (const ClipCurve& c : curves)
        if (!c.curve.empty()) end = std::max(end, c.curve.keys().back().time);
    for (const ClipEvent& e : events)
        end = std::max(end, e.time);
    return end;
}

// ---------------------------------------------------------------------------------------------
// Fields for the data files

void AnimationClip::describe(TypeBuilder<AnimationClip>& t) {
    t.field("name", &AnimationClip::name)
        .field("length", &AnimationClip::length)
        .field("loop", &AnimationClip::loop)
        .field("curves", &AnimationClip::curves)
        .field("events", &AnimationClip::events);
}

void ClipCurve::describe(TypeBuilder<ClipCurve>& t) {
    t.field("path", &ClipCurve::path)
        .field("property", &ClipCurve::property)
        .field("curve", &ClipCurve::curve);
}

void ClipEvent::describe(TypeBuilder<ClipEvent>& t) {
    t.field("time", &ClipEvent::time)
        .field("function", &ClipEvent::function)
        .field("parameter", &ClipEvent::parameter);
}

} // namespace sw
