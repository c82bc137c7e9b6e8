// The animation types and enumerations under the names the data files use; each type describes
// its fields in its own .cpp.
#include <string>

#include "engine/anim/anim.h"
#include "engine/anim/name_table.h"
#include "engine/data/registry.h"

namespace sw {
namespace {

// Extra names read as synonyms; the first name of a value is the one written.
template <class E>
void registerEnum(Registry& registry, std::string name,
                  std::vector<std::pair<std::string, E>> synonyms = {}) {
    std::vector<std::pair<std::string, E>> values;
    for (const auto& [value, text] : anim_detail::namesOf<E>())
        values.emplace_back(std::string(text), value);
    for (auto& synonym : synonyms)
        values.push_back(std::move(synonym));
    registry.enumeration<E>(std::move(name), std::move(values));
}

} // namespace

void registerAnimTypes(Registry& registry) {
    registerEnum<Ease>(registry, "Ease");
    registerEnum<CycleMode>(registry, "CycleMode");
    registerEnum<AnimProperty>(registry, "AnimProperty", {{"alpha", AnimProperty::ColorA}});
    registerEnum<ParameterType>(registry, "ParameterType");
    registerEnum<ConditionMode>(registry, "ConditionMode");
    registerEnum<AnimatorUpdateMode>(registry, "AnimatorUpdateMode");
    registerEnum<SimulationSpace>(registry, "SimulationSpace");
    registerEnum<EmitShape>(registry, "EmitShape");
    registry.asset<AnimatorControllerAsset>("AnimatorController");
    registry.asset<AnimationClipAsset>("AnimationClip");
    registry.component<Animator>("Animator");
    registry.component<ParticleEmitter>("ParticleEmitter");
}

} // namespace sw
