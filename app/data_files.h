// The designers' tool for data files: rewrites scenes, templates and data assets into the one
// canonical layout (saltwake --canonicalize FILE..., make canonical).
#pragma once

#include <string>
#include <vector>

namespace sw {

// Rewrites each file in place (atomically, only when it changes) and prints one line per file
// changed or in error; 0 when every file is valid data, 1 otherwise.
int canonicalizeDataFiles(const std::vector<std::string>& files);

} // namespace sw
