// The scene and template loader on any bytes, read as a template that may name the game's own
// templates and data assets: it never crashes, and a refused file is one error line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/data/data.h"
#include "game/game_types.h"

namespace {

namespace fs = std::filesystem;

// A private assets folder: the game's data and templates (linked) beside the fuzzed one.
const fs::path& assetsCopy() {
    static const fs::path root = [] {
        const char* env = std::getenv("SALTWAKE_ASSETS");
        const fs::path real = env ? fs::path(env) : fs::path(SALTWAKE_SOURCE_DIR) / "assets";
        const fs::path copy = fs::temp_directory_path() / ("saltwake-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(copy);
        fs::create_directories(copy / "templates");
        fs::create_directories(copy / "scenes");
        fs::create_directory_symlink(fs::absolute(real / "data"), copy / "data");
        for (const auto& entry : fs::directory_iterator(real / "templates"))
            fs::create_symlink(fs::absolute(entry.path()), copy / "templates" / entry.path().filename());
        std::atexit([] { fs::remove_all(assetsCopy()); });
        return copy;
    }();
    return root;
}

sw::Registry& registry() {
    static sw::Registry r;
    static const bool registered = (sw::registerGameTypes(r), true);
    (void)registered;
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(assetsCopy() / "templates" / "Fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    sw::FileContent content(registry(), assetsCopy().string());
    sw::World world;
    world.setContentSource(&content);
    std::string error;
    if (sw::GameObject* built = content.buildTemplate(world, "Fuzz", nullptr, error)) {
        world.discardBuilt(*built);
    } else if (error.empty()) {
        std::abort();
    }
    world.setContentSource(nullptr);
    return 0;
}
