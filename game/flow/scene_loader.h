// The general scene change for designer-wired controls: LoadScene loads the scene its sceneEnum
// names at once; LoadSceneByName shows an interstitial first when one is ready, then loads the
// named scene. Both replace the open scenes.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "game/data/game_enums.h"

namespace sw {

class SceneLoader : public Component {
public:
    static void describe(TypeBuilder<SceneLoader>& t);
    SceneEnum sceneEnum = SceneEnum::MainMenu;
    void loadScene();
    void loadSceneByName(const std::string& sceneName);
};

} // namespace sw
