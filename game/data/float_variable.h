// Shared numbers: a data asset holding one float, and the field type that lets a designer pick a
// fixed number or such a shared variable. Nothing here raises events or saves anything; readers
// read the current value when they need it.
#pragma once

#include "engine/core/data_asset.h"

namespace sw {

template <class T>
class TypeBuilder;

class FloatVariable : public DataAsset {
public:
    static void describe(TypeBuilder<FloatVariable>& t);
    void setValue(float newValue) { value = newValue; }
    // Copies the other variable's current value; no link remains.
    void setValue(const FloatVariable& other) { value = other.value; }
    void applyChange(float amount) { value += amount; }
    void applyChange(const FloatVariable& other) { value += other.value; }

    float value = 0; // "Value" in the data
};

struct FloatReference {
    // The fixed number when useConstant, else the variable's current value. With useConstant false
    // and no variable (a configuration error) it reads 0.
    float value() const {
        if (useConstant) return constantValue;
        return variable ? variable->value : 0.0f;
    }
    operator float() const { return value(); }

    static void describe(TypeBuilder<FloatReference>& t); // "UseConstant", "ConstantValue", "Variable"

    bool useConstant = false;
    float constantValue = 0;
    FloatVariable* variable = nullptr;
};

} // namespace sw
