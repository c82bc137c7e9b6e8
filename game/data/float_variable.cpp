/*
 * Publishes the shared float and the constant-or-variable choice under their data names.
 */
#include "game/data/float_variable.h"

#include "engine/data/registry.h"

namespace sw {

void FloatVariable::describe(TypeBuilder<FloatVariable>& t) {
    // setValue and applyChange are overloaded, so a bare member pointer would be ambiguous; the
    // casts select the versions taking a float.
    t.field("Value", &FloatVariable::value)
        .operation("SetValue", static_cast<void (FloatVariable::*)(float)>(&FloatVariable::setValue))
        .operation("ApplyChange", static_cast<void (FloatVariable::*)(float)>(&FloatVariable::applyChange));
}

void FloatReference::describe(TypeBuilder<FloatReference>& t) {
    t.field("UseConstant", &FloatReference::useConstant)
        .field("ConstantValue", &FloatReference::constantValue)
        .field("Variable", &FloatReference::variable);
}

} // namespace sw
