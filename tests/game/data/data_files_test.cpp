// The shared data types as designers use them: read from data files, wired to one another.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/data/data.h"
#include "game/data/event_channels.h"
#include "game/data/float_variable.h"
#include "game/data/game_enums.h"
#include "game/data/identity.h"
#include "game/game_types.h"

namespace sw {
namespace {

// A component that exists to be filled from data. Its sound starts at BoatEngine, so finding
// SFX_coin after the load proves the field was read.
struct UsesReference : Component {
    FloatReference speed;
    GameAudiosSounds sound = GameAudiosSounds::BoatEngine;
    static void describe(TypeBuilder<UsesReference>& t) {
        t.field("speed", &UsesReference::speed).field("sound", &UsesReference::sound);
    }
};

class DataFiles : public ::testing::Test {
protected:
    // Types are registered before the content is built on the registry, and the content is
    // attached to the world before a test loads from it.
    void SetUp() override {
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "data");
        registerGameTypes(registry);
        registry.component<UsesReference>("UsesReference");
        content = std::make_unique<FileContent>(registry, root.string());
        world.setContentSource(content.get());
    }
    void TearDown() override {
        // The content is declared after the world and so destroyed before it; detaching it here
        // leaves the world no pointer to a dead source.
        world.setContentSource(nullptr);
        std::filesystem::remove_all(root);
    }
    void write(const std::string& relative, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(root / relative) << text;
    }

    // The process id keeps test processes running at the same time out of each other's folders.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("saltwake-data-" + std::to_string(::getpid()));
    Registry registry;
    World world;
    std::unique_ptr<FileContent> content;
};

TEST_F(DataFiles, ChannelsVariablesReferencesAndKeysReadFromData) {
    write("data/Speed.json", R"({"type": "FloatVariable", "fields": {"Value": 4}})");
    // Bump's listener and Crate's speed reference both name the asset Speed. They have to resolve
    // to one shared object, or the later change would not reach the reference.
    write("data/Bump.json", R"({"type": "VoidEvent", "fields": {"onEventRaised": [
        {"target": {"asset": "Speed"}, "operation": "ApplyChange", "argument": 1.5}]}})");
    write("data/Popups.json", R"({"type": "PopupEvent"})");
    write("scenes/Dock.json", R"({"format": 1, "objects": [
        {"name": "Crate", "components": [{"type": "BasicInfo", "fields": {"title": "Crate", "icon": "crate"}},
                                         {"type": "UsesReference", "fields": {
                                             "speed": {"UseConstant": false, "Variable": {"asset": "Speed"}},
                                             "sound": "SFX_coin"}}]},
        {"name": "Named", "components": [{"type": "Key", "fields": {"key": "Boat_2"}}]}]})");
    ASSERT_TRUE(world.loadSceneNow("Dock")) << world.log().lines().back().text;

    auto* uses = world.find("Crate")->getComponent<UsesReference>();
    EXPECT_EQ(uses->speed.value(), 4);
    EXPECT_EQ(uses->sound, GameAudiosSounds::SFX_coin);
    world.asset<VoidEvent>("Bump")->raiseEvent();
    // Raising Bump applies 1.5 to Speed and the reference follows: 4 + 1.5 = 5.5, which a float
    // holds exactly, so plain equality works.
    EXPECT_EQ(uses->speed.value(), 5.5f) << "the designer-wired listener ran";

    auto* info = world.find("Crate")->getComponent<BasicInfo>();
    EXPECT_EQ(info->key, "Crate") << "an unset key takes the object's name";
    EXPECT_EQ(std::string_view(*info), "Crate");
    EXPECT_EQ(info->icon, "crate");
    EXPECT_EQ(world.find("Named")->getComponent<Key>()->key, "Boat_2");
    EXPECT_NE(world.asset<PopupEvent>("Popups"), nullptr);
}

} // namespace
} // namespace sw
