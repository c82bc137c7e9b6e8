// What a type's header needs to declare its data description without pulling in the registry:
// TypeBuilder (describe() is defined in the .cpp, which includes engine/data/registry.h), template
// references and the result of a check of loaded values.
#pragma once

#include <string>

#include "engine/core/template_ref.h"

namespace sw {

template <class T>
class TypeBuilder;

// What a type's check of its loaded values reports: the field at fault and what is wrong with it.
struct FieldProblem {
    std::string field;
    std::string message; // e.g. "must be greater than 0"
};

} // namespace sw
