/*
 * Reads, parses, canonicalizes and writes back each named file in turn, sharing one registry and
 * one World between them; a file that fails a step is reported on stderr and skipped, and the
 * others are still handled.
 */
#include "app/data_files.h"

#include <cstdio>

#include "app/game_app.h"
#include "app/output_files.h"
#include "engine/data/canonical.h"
#include "engine/services/services.h"
#include "game/game_types.h"

namespace sw {

int canonicalizeDataFiles(const std::vector<std::string>& files) {
    Registry registry;
    registerGameTypes(registry);
    World world;
    int status = 0;
    for (const std::string& path : files) {
        std::string text, error;
        DataValue data;
        if (!readTextFile(path, text, error) || !DataValue::parse(text, data, error)) {
            // An error that already starts with the path is printed as it is, so the path is not
            // given twice.
            std::fprintf(stderr, "%s%s\n", error.starts_with(path) ? "" : (path + ": ").c_str(),
                         error.c_str());
            status = 1;
            continue;
        }
        if (!canonicalize(data, dataFileKindOf(path, data), world, registry, path, error, text)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            status = 1;
            continue;
        }
        const std::string out = writeCanonicalText(data);
        // A file already in canonical form is neither written nor reported, and leaves the status
        // alone.
        if (out == text) continue;
        // Through a link to the file it names, keeping that file's permissions.
        if (!writeFileAtomically(throughLinks(path), out, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            status = 1;
            continue;
        }
        std::printf("%s: rewritten\n", path.c_str());
    }
    return status;
}

} // namespace sw
