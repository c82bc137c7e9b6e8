// The game's own "ShopUI" scene over a save store filled with the given save file, stepped one
// exact frame at a time. Helpers read the save store, the labels and the buttons by object name.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "game/save/save_data.h"
#include "game/save/save_data_manager.h"
#include "tests/game/flow/game_world.h"

namespace sw::test {

class ShopWorld {
public:
    // `intData` etc. are the members of the save file's maps, as JSON text. Without `firstFrame`
    // the scene is created but no frame has run yet.
    explicit ShopWorld(const std::string& name, const std::string& intData = R"("TotalCoin": 500)",
                       const std::string& boolData = "", const std::string& stringData = "",
                       bool firstFrame = true)
        : w(name, prefs, std::string(SALTWAKE_BINARY_DIR) + "/assets") {
        std::filesystem::create_directories(w.root / "data");
        std::ofstream(w.saveFile()) << "{\"boolData\": {" << boolData
                                    << "}, \"floatData\": {}, \"intData\": {" << intData
                                    << "}, \"stringData\": {" << stringData << "}}";
        w.world.createObject("SaveDataManager").addComponent<SaveDataManager>();
        EXPECT_TRUE(w.world.loadSceneNow("ShopUI")) << w.world.log().lines().back().text;
        if (firstFrame) w.frame();
    }

    GameObject& object(const std::string& name) {
        GameObject* o = w.world.find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    template <class T>
    T& get(const std::string& name) {
        T* t = object(name).getComponent<T>();
        EXPECT_NE(t, nullptr) << name;
        return *t;
    }
    bool interactable(const std::string& button) { return get<Button>(button).interactable; }
    bool shown(const std::string& name) {
        GameObject* o = w.world.find(name);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& labelPath) { return get<Text>(labelPath).text; }
    int coins() { return SaveData::getInt(w.world, "TotalCoin", 0); }
    // Presses and lets the press animation end.
    void press(const std::string& name) {
        w.press(name);
        w.run(0.3f);
    }
    // The notice on screen, or nullptr.
    GameObject* notice() { return w.world.find("Notification"); }
    std::string savedFile() {
        SaveData::flush(w.world);
        std::ifstream in(w.saveFile());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    MemoryPreferenceStore prefs;
    GameWorld w;
};

} // namespace sw::test
