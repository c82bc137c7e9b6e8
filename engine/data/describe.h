// What a type's header needs to declare its data description without pulling in the registry:
// TypeBuilder (describe() is defined in the .cpp, which includes engine/data/registry.h), a Codec of
// its own, template references and the result of a check of loaded values.
#pragma once

#include <string>

#include "engine/core/template_ref.h"

namespace sw {

template <class T>
class TypeBuilder;
// For a header that declares its own reading and writing (a Codec specialisation).
class DataValue;
class ReadContext;
class WriteContext;
template <class T, class Enable>
struct Codec;

// What a type's check of its loaded values reports: the field at fault and what is wrong with it.
struct FieldProblem {
    std::string field;
    std::string message; // e.g. "must be greater than 0"
};

} // namespace sw
