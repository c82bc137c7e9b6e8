// Calling a registered operation by name, as a designer-wired event calls it (scripts, tools).
#pragma once

#include <string>
#include <string_view>

namespace sw {

class World;
class Registry;
class DataValue;

// Calls `operation` on the active scene object `name` (a name or "Parent/Child" path: its first
// component whose registered type has that operation), else on the data asset `name` (created on
// first use, as data files do). `argument` is the operation's one argument, or null for an
// operation without one. Returns an empty string when the call was made, else a one-line reason
// (unknown name, unknown operation, wrong argument, or the operation failed).
std::string callOperationByName(World& world, Registry& registry, std::string_view name,
                                std::string_view operation, const DataValue* argument);

} // namespace sw
