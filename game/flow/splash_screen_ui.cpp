#include "game/flow/splash_screen_ui.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"

namespace sw {

void SplashScreenUI::onFrame() {
    if (!_isPolicyRead) return;
    _timer += world().time().deltaTime();
    if (_timer < loadingTime) return;
    _isPolicyRead = false;
    if (loading_) return;
    loading_ = true;
    startRoutine(loadSequence());
}

Routine SplashScreenUI::loadSequence() {
    World& w = world();
    const std::string startScene = w.activeScene() ? w.activeScene()->name() : std::string();
    auto load = w.loadScene(kNextScene, LoadMode::Additive);
    while (!load->done)
        co_await nextFrame();
    if (load->failed) co_return; // the World logged why; the splash stays
    // This component goes with the scene; nothing after this line may touch it.
    if (!startScene.empty()) w.unloadScene(startScene);
}

void SplashScreenUI::describe(TypeBuilder<SplashScreenUI>& t) {
    t.field("_isPolicyRead", &SplashScreenUI::_isPolicyRead)
        .field("_timer", &SplashScreenUI::_timer)
        .field("loadingTime", &SplashScreenUI::loadingTime)
        .operation("StartCountdown", &SplashScreenUI::startCountdown);
}

} // namespace sw
