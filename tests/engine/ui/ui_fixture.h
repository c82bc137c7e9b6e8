// The engine's World with its Input and UiSystem, stepped one exact frame at a time as the platform
// would.
#pragma once

#include <string>

#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/ui.h"

namespace sw::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

struct UiWorld {
    Engine engine;
    World& world = engine.world();
    Input& input = engine.input();
    UiSystem* ui = &engine.ui();

    explicit UiWorld(int width = 1080, int height = 1920, bool frameShortcuts = true)
        : engine(EngineConfig{.world = WorldConfig{.frameShortcuts = frameShortcuts},
                              .screenWidth = width,
                              .screenHeight = height}) {}

    // One frame: feed the input, route it to the UI, run the World.
    void frame(const Engine::Feed& feed = {}) { engine.frame(kFrame, feed); }
    void touch(int finger, TouchPhase phase, Vec2 at) {
        frame([&](Input& in) { in.feedTouch(finger, phase, at); });
    }

    GameObject& canvas(std::string name = "Canvas") {
        GameObject& go = world.createObject(std::move(name));
        go.addComponent<RectTransform>();
        go.addComponent<Canvas>();
        return go;
    }
    // A rectangle under `parent`, anchored and sized as given.
    GameObject& rect(std::string name, GameObject& parent, const Anchoring& a) {
        GameObject& go = world.createObject(std::move(name), &parent.transform());
        RectTransform& r = go.addComponent<RectTransform>();
        r.setAnchors(a.anchorMin, a.anchorMax);
        r.setPivot(a.pivot);
        r.setSizeDelta(a.sizeDelta);
        r.setAnchoredPosition(a.anchoredPosition);
        return go;
    }
    // A centred square image of the given size at an offset from the parent's centre.
    GameObject& image(std::string name, GameObject& parent, Vec2 offset, Vec2 size) {
        GameObject& go = rect(std::move(name), parent, {.sizeDelta = size, .anchoredPosition = offset});
        go.addComponent<Image>();
        return go;
    }
};

} // namespace sw::testing
