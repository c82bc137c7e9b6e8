/*
 * Both scene changes end in World::loadScene with LoadMode::Single. The one by name first passes
 * through the ads manager, and having no manager, no ready ad or a std::exception from the ads
 * code does not stop the load.
 */
#include "game/flow/scene_loader.h"

#include <exception>

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/flow/ads_manager.h"

namespace sw {

void SceneLoader::describe(TypeBuilder<SceneLoader>& t) {
    t.field("sceneEnum", &SceneLoader::sceneEnum)
        .operation("LoadScene", &SceneLoader::loadScene)
        .operation("LoadSceneByName", &SceneLoader::loadSceneByName);
}

void SceneLoader::loadScene() {
    world().loadScene(nameOf(sceneEnum), LoadMode::Single);
}

void SceneLoader::loadSceneByName(const std::string& sceneName) {
    if (AdsManager* ads = AdsManager::instance(world())) {
        try {
            if (ads->isInterstitialReady()) ads->showInterstitial();
        } catch (const std::exception& e) {
            // The error is only logged, so control falls through to the load below.
            world().log().error(std::string("SceneLoader: the ads manager failed: ") + e.what());
        }
    }
    world().loadScene(sceneName, LoadMode::Single);
}

} // namespace sw
