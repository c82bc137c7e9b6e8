// Internal: enum <-> name tables shared by the lookups of this module.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace sw {
enum class Ease;
enum class CycleMode;
enum class AnimProperty;
enum class ParameterType;
enum class ConditionMode;
enum class SimulationSpace;
enum class EmitShape;
enum class AnimatorUpdateMode;
} // namespace sw

namespace sw::anim_detail {

template <class E>
using NameTable = std::span<const std::pair<E, std::string_view>>;

template <class E>
std::string_view nameOf(NameTable<E> table, E value) {
    for (const auto& [v, name] : table)
        if (v == value) return name;
    return "?";
}

template <class E>
std::optional<E> valueOf(NameTable<E> table, std::string_view name) {
    for (const auto& [v, n] : table)
        if (n == name) return v;
    return std::nullopt;
}

// "" when found (written to `out`), else "unknown KIND 'NAME' (expected one of: a, b, ...)".
template <class E>
std::string parseName(NameTable<E> table, std::string_view kind, std::string_view name, E& out) {
    if (auto v = valueOf(table, name)) {
        out = *v;
        return {};
    }
    std::string text = "unknown " + std::string(kind) + " '" + std::string(name) + "' (expected one of: ";
    bool first = true;
    for (const auto& entry : table) {
        if (!first) text += ", ";
        text += entry.second;
        first = false;
    }
    return text + ")";
}

// The name tables of this module's enums (defined beside each enum).
template <class E>
NameTable<E> namesOf();
template <>
NameTable<Ease> namesOf<Ease>();
template <>
NameTable<CycleMode> namesOf<CycleMode>();
template <>
NameTable<AnimProperty> namesOf<AnimProperty>();
template <>
NameTable<ParameterType> namesOf<ParameterType>();
template <>
NameTable<ConditionMode> namesOf<ConditionMode>();
template <>
NameTable<SimulationSpace> namesOf<SimulationSpace>();
template <>
NameTable<EmitShape> namesOf<EmitShape>();
template <>
NameTable<AnimatorUpdateMode> namesOf<AnimatorUpdateMode>();

} // namespace sw::anim_detail
