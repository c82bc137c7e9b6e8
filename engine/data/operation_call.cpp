/*
 * Finds an operation by name on a scene object or a data asset, converts the data argument to the
 * type the operation takes, and calls it. callOperationByName picks the target and its registered
 * type, and invoke does the conversion and the call. Failures come back as text that lists what
 * was on offer where it can, and an empty string means the call was made.
 */
#include "engine/data/operation_call.h"

#include <any>
#include <exception>

#include "engine/data/registry.h"

namespace sw {

namespace {

std::string operationNames(const TypeInfo& type) {
    std::string names;
    for (const OperationInfo& op : type.operations)
        names += (names.empty() ? "" : ", ") + op.name;
    return names.empty() ? "none" : names;
}

std::string invoke(World& world, Registry& registry, const TypeInfo& type, void* self,
                   const OperationInfo& op, const DataValue* argument, const std::string& who) {
    // Holds the converted argument until the call returns, since the operation is handed a pointer
    // to it.
    std::any value;
    if (op.takesArgument) {
        if (!argument) return who + "." + op.name + " needs one argument";
        ReadContext ctx(world, registry, who + "." + op.name);
        ctx.field = "argument";
        if (!op.readArgument(*argument, value, ctx)) return ctx.firstError();
        // References inside the argument may have been put off while reading, so they must be
        // resolved before the operation sees the value.
        ctx.resolveDeferred();
        if (ctx.failed()) return ctx.firstError();
    } else if (argument) {
        return who + "." + op.name + " takes no argument";
    }
    try {
        op.call(self, op.takesArgument ? &value : nullptr);
    } catch (const std::exception& e) {
        return who + "." + op.name + " (" + type.name + ") failed: " + e.what();
    }
    return {};
}

} // namespace

std::string callOperationByName(World& world, Registry& registry, std::string_view name,
                                std::string_view operation, const DataValue* argument) {
    const std::string who(name);
    std::string offered;
    if (GameObject* object = world.find(name)) {
        // The first component offering the operation wins. Once an object of this name is found, a
        // data asset with the same name is not tried.
        for (const auto& component : object->components()) {
            const TypeInfo* type = registry.typeOf(*component);
            if (!type) continue;
            if (const OperationInfo* op = type->operation(operation))
                return invoke(world, registry, *type, type->cast(*component), *op, argument, who);
            // Gathers what each registered component does offer, for the error below.
            offered += (offered.empty() ? "" : "; ") + type->name + ": " + operationNames(*type);
        }
        return "scene object '" + who + "' has no component with an operation '" + std::string(operation) +
               "' (" + (offered.empty() ? "no registered components" : offered) + ")";
    }
    std::string error;
    DataAsset* asset = world.tryAsset(name, error);
    if (!asset) return "no active scene object or data asset named '" + who + "' (" + error + ")";
    const TypeInfo* type = registry.typeOf(*asset);
    if (!type) return "data asset '" + who + "' has no registered type";
    const OperationInfo* op = type->operation(operation);
    if (!op)
        return "data asset '" + who + "' (" + type->name + ") has no operation '" + std::string(operation) +
               "' (its operations: " + operationNames(*type) + ")";
    return invoke(world, registry, *type, type->cast(*asset), *op, argument, who);
}

} // namespace sw
