// A small sea for the hazards: physics, recorded sounds and pulses, a save store in memory, the
// player's health and tracked boat as assets, and pools whose templates ("Ball", "Puff", "Coin")
// are plain objects made in code. Stepped one exact frame at a time.
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/services/services.h"
#include "game/art/game_audio_bank.h"
#include "game/combat/cannon_ball.h"
#include "game/combat/health_reference.h"
#include "game/combat/health_so.h"
#include "game/data/target_so.h"
#include "game/player/player_boat_controller.h"
#include "game/save/save_data_manager.h"
#include "game/ui/ad_notification_ui.h"
#include "game/world/script_able_pool.h"
#include "tests/support/code_content.h"

namespace sw::test {

// Gives hazard tests a world built in code, so no content files are read. HazardWorld connects the
// content source, audio, haptics, save store and player assets, and a test adds its pools through
// pool(). When a pool needs a copy, its template name leads to PlainTemplates, which builds the
// object. run() then moves everything on by whole steps of this length.
inline constexpr float kHazardFrame = 1.0f / 60.0f;

// Any name succeeds: a name without a branch below yields an empty object, and the error text is
// never filled. Objects are created dormant, so their components are in place before a copy goes
// live.
struct PlainTemplates : CodeContent {
    GameObject* buildTemplate(World& world, std::string_view name, Transform* parent, std::string&) override {
        GameObject& o = world.createDormantObject(std::string(name), parent);
        if (name == "Ball") {
            o.addComponent<Rigidbody>();
            o.addComponent<SphereCollider>().setIsTrigger(true);
            o.addComponent<CannonBall>();
        }
        if (name == "AdNotification") o.addComponent<AdNotificationUI>();
        return &o;
    }
};

// The source, audio and haptics are declared before the world and so outlive it; the physics
// refers to the world and is destroyed first.
struct HazardWorld {
    PlainTemplates source;
    Log audioLog;
    AudioManager audio{std::make_unique<RecordingAudioBackend>(), audioLog};
    RecordingHaptics haptics;
    World world;
    PhysicsSystem physics{world};
    HealthSo* health = nullptr;
    TargetSo* target = nullptr;
    GameObject* boat = nullptr;
    PlayerBoatController* controller = nullptr;

    HazardWorld() {
        world.setContentSource(&source);
        world.loadSceneNow("Sea");
        addGameAudioBank(audio, audioLog);
        world.services().provide<AudioManager>(audio);
        world.services().provide<Haptics>(haptics);
        world.createObject("SaveDataManager").addComponent<SaveDataManager>().runtimeOnly = true;
        health = &static_cast<HealthSo&>(world.addAsset("PlayerHealth", std::make_unique<HealthSo>()));
        health->max = 100;
        health->current = 100;
        target = &static_cast<TargetSo&>(world.addAsset("PlayerTarget", std::make_unique<TargetSo>()));
        boat = &world.createObject("PlayerBoat");
        boat->setTag("Player");
        boat->addComponent<HealthReference>().healthSo = health;
        // Moored: the boat sails only when a test lets its speed factor rise.
        controller = &boat->addComponent<PlayerBoatController>();
        controller->accelerationRestingPoint = 0;
        target->tracked = boat;
    }
    ~HazardWorld() { world.setContentSource(nullptr); }

    // The world takes ownership of the pool, so the returned reference is good for as long as the
    // world. The cast back is sound because addAsset returns the object just made as P.
    template <class P = ScriptAblePoolParent>
    P& pool(const std::string& name, const std::string& templateName) {
        auto made = std::make_unique<P>();
        made->template_ = {templateName};
        return static_cast<P&>(world.addAsset(name, std::move(made)));
    }
    void placeBoat(Vec3 p) { boat->transform().setPosition(p); }
    // Rounds to the nearest whole frame: 0.05 s gives 3 steps, and anything under half a frame
    // gives none.
    void run(float seconds) {
        for (int i = 0, n = int(std::lround(seconds / kHazardFrame)); i < n; ++i)
            world.step(kHazardFrame);
    }
    int sounds(std::string_view id) const {
        int n = 0;
        for (const auto& r : audio.records())
            n += r.call == "playSound" && r.id == id;
        return n;
    }
};

} // namespace sw::test
