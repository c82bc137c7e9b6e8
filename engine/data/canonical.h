// The one layout of the data files under assets/, and the rewrite into it:
//   - members in a fixed order (objects: name, id, template, active, tag, layer, position,
//     rotation, scale, components, children; fields in their registration order);
//   - members and fields equal to their registered default left out (an object that instances a
//     template keeps what it states: there it overrides the template's value);
//   - every object that a reference of the same file names carries an "id", and the reference
//     names it as "#id" (ids stay put when objects move or are renamed);
//   - arrays of numbers on one line, two spaces of indent, a newline at the end.
#pragma once

#include <string>
#include <string_view>

#include "engine/data/registry.h"

namespace sw {

// The layout revision this build reads and writes ("format" of a scene file).
inline constexpr int kSceneFormat = 1;

enum class DataFileKind { Scene, Template, Asset };

// By the folder the file is in (scenes/, templates/, data/), else by its members.
DataFileKind dataFileKindOf(std::string_view path, const DataValue& data);

// Rewrites one parsed file into the canonical layout; false with an error naming the file, the
// object and the field when the file is not valid data (unknown type, field or member, a member
// written twice, a field value that does not read such as an unknown enumeration name, a "#id"
// reference to no object of the file). Given the text the file was parsed from, the error names
// its line too ("F.json:12: ...").
bool canonicalize(DataValue& data, DataFileKind kind, World& world, Registry& registry,
                  const std::string& fileName, std::string& error, std::string_view sourceText = {});

// Canonical text of a parsed data file.
std::string writeCanonicalText(const DataValue& data);

} // namespace sw
