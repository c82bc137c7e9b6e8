// The foam a moving boat leaves: a trail along its path that widens and fades, two arms spreading
// out from it (the V of a wake), and spray thrown from the bow that grows with speed. Drawn as
// ribbons and dots on the sea, so the trails of every boat share one draw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_component.h"

namespace sw {

class WakeTrail : public RenderComponent {
public:
    static void describe(TypeBuilder<WakeTrail>& t);
    float width = 1.8f;    // of the trail at the stern
    float spread = 1.6f;   // the trail widens by this much per second
    float lifetime = 1.8f; // seconds a point of the trail lasts
    float stern = 2.0f;    // where the trail starts, behind the object's origin
    bool arms = true;      // the two spreading lines of a boat's wake
    float armSpeed = 2.4f; // how fast the arms move apart, units per second
    float fullSpeed = 14;  // the trail and the spray are strongest at this speed (units per second)
    float minSpeed = 0.8f; // slower than this, no new foam
    Color color{0.95f, 0.98f, 1, 1};
    float sprayRate = 80; // bow droplets per second at full speed (0: none)
    float bow = 2.3f;     // where the spray starts, ahead of the origin
    float spraySize = 0.7f;
    // Height above the sea plane: above the wave crests, so the foam never sinks into them.
    float lift = 0.75f;

    void onEnable() override;
    void onFrame() override;
    void contribute(FrameBuilder& out) const override;

    // The speed the trail measured last frame (units per second).
    float speed() const { return speed_; }
    std::size_t pointCount() const { return points_.size(); }

private:
    struct Point {
        Vec3 position;
        Vec3 side;          // unit vector to the boat's right when the point was laid
        float age = 0;      // with the frame's shortcuts: the trail's clock when it was laid
        float strength = 0; // 0..1, from the speed at the time
    };
    struct Droplet {
        Vec3 position; // with the frame's shortcuts: where it was thrown, see nowOf()
        Vec3 velocity; // with the frame's shortcuts: how fast it was thrown
        float age = 0; // with the frame's shortcuts: the trail's clock when it was thrown
        float life = 0.5f;
    };
    float random01();
    void addSpray(float dt, float pace);
    // With the frame's shortcuts, points and droplets are not aged and moved every frame: each
    // keeps the trail's clock from when it was made, and its age and place are worked out from it
    // when drawn. Points expire in the order they were laid; dead droplets are dropped only when
    // the spray is full, which is the only place their number counts.
    float ageOf(const Point& p) const;
    Droplet nowOf(const Droplet& d) const;
    bool dropDeadDroplets(); // true when that made room
    bool lazy_ = false;
    double clock_ = 0;   // seconds the trail has run (the sum of its frames' times)
    double squares_ = 0; // the sum of the squares of its frames' times, for the droplets' fall
    std::vector<Point> points_;
    std::vector<Droplet> spray_;
    Vec3 last_;
    bool hasLast_ = false;
    float speed_ = 0;
    float sinceLaid_ = 0;
    float sprayOwed_ = 0;
    std::uint32_t seed_ = 0x9e3779b9u; // its own numbers: the World's random stays the game's
};

} // namespace sw
