// A World whose content is made in code: any scene name loads as an empty scene, and the template
// "Crate" is a plain object with a Counter that counts its enables and disables. Pool assets are
// added in code. Stepped one exact frame at a time.
#pragma once

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "game/world/script_able_pool.h"
#include "game/world/scriptable_pools.h"
#include "tests/support/code_content.h"

namespace sw::test {

inline constexpr float kPoolFrame = 1.0f / 60.0f;

struct Counter : Component {
    int enables = 0, disables = 0;
    void onEnable() override { ++enables; }
    void onDisable() override { ++disables; }
};

struct CrateSource : CodeContent {
    int built = 0;
    GameObject* buildTemplate(World& world, std::string_view name, Transform* parent,
                              std::string& error) override {
        if (name != "Crate") {
            error = "unknown template";
            return nullptr;
        }
        ++built;
        GameObject& crate = world.createDormantObject("Crate", parent);
        crate.addComponent<Counter>();
        return &crate;
    }
};

struct PoolWorld {
    CrateSource source;
    World world;
    explicit PoolWorld(WorldConfig config = {}) : world(config) {
        world.setContentSource(&source);
        world.loadSceneNow("Sea");
    }
    ~PoolWorld() { world.setContentSource(nullptr); }

    template <class P = ScriptAblePool>
    P& pool(const std::string& name, int maxSize = 16) {
        auto made = std::make_unique<P>();
        made->template_ = {"Crate"};
        if constexpr (requires { made->maxSize; })
            made->maxSize = maxSize;
        else
            made->maxCapacity = maxSize;
        return static_cast<P&>(world.addAsset(name, std::move(made)));
    }
    void frame() { world.step(kPoolFrame); }
    void run(float seconds) {
        const int frames = int(seconds / kPoolFrame + 0.5f);
        for (int i = 0; i < frames; ++i)
            frame();
    }
};

} // namespace sw::test
