// --autopilot careful: a bot that steers like a decent player, from what the screen shows and
// nothing else. Four times a second (a player's reaction time) it looks at what the camera sees (islands,
// towers, enemies, torpedoes, cannon balls, coins, shields), remembers where the moving ones were the last
// time it looked (their speed, as an eye judges it), and scores headings round the compass by the course the
// boat would sail over the next seconds: a course into an island or a hazard costs, one over a pickup pays,
// turning costs a little. It then drags toward the best heading through the real touch path, holding its
// finger down as a player does.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace sw {

class Input;
class World;

class CarefulPilot {
public:
    CarefulPilot(World& world, Vec2 screenSize) : world_(world), size_(screenSize) {}
    void setScreenSize(Vec2 size) { size_ = size; }
    // Feeds this frame's touch (call between Input::beginFrame and endFeeding).
    void feed(Input& input, float frameSeconds);

    // What the bot has in sight, for the course scoring.
    struct Seen {
        enum Kind : std::uint8_t { Solid, Burning, Hazard, Coin, Shield, Healing };
        Kind kind;
        Vec3 position;
        Vec3 velocity; // from the last look; zero for what stands still
        float radius;  // of the thing itself
        std::uint64_t id;
    };
    // The best heading (degrees, clockwise from screen-up, as the drag reads) for a boat at
    // `position` facing `yaw` at `speed` units a second, turning at `turnRate` (the controller's
    // rotation sensitivity), with `hurt` telling whether healing is worth a detour.
    static float bestHeading(const std::vector<Seen>& seen, Vec3 position, float yaw, float speed,
                             float turnRate, bool hurt);

private:
    void look();

    World& world_;
    Vec2 size_;
    std::vector<Seen> seen_, previous_;
    float sinceLook_ = 1e9f;
    float heading_ = 0; // degrees, where the finger points
    bool down_ = false;
};

} // namespace sw
