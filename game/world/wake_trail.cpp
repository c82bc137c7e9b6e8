/*
 * Lays foam points behind a moving object and throws droplets from its bow, then turns both into
 * ribbons and particles. Each frame measures the speed from the change of position, expires old
 * points, lays a new one when due and runs the spray; drawing only reads that state. Points and
 * droplets are either stepped every frame or stamped with the clock and worked out on demand, so
 * their age field means an age in one mode and a birth time in the other. onEnable chooses the
 * mode and empties both lists, so the two meanings never mix.
 */
#include "game/world/wake_trail.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"

namespace sw {

namespace {

constexpr float kLaySeconds = 0.06f; // one trail point every so often
constexpr float kTeleport = 25.0f;   // a jump farther than this in one frame is a move, not a path
constexpr std::size_t kMaxDroplets = 64;
// Must not be less than the longest life addSpray can give, or living droplets would be cleared
// with the dead.
constexpr float kLongestDroplet = 0.66f; // seconds a droplet flies at most (0.35 to 0.65)

// The heading on the sea plane as a unit vector. A direction pointing almost straight up or down
// has none, so +z stands in for it.
Vec3 flat(Vec3 v) {
    Vec3 f{v.x, 0, v.z};
    return f.sqrLength() > 1e-10f ? f.normalized() : Vec3{0, 0, 1};
}

} // namespace

void WakeTrail::onEnable() {
    // A pooled boat comes back somewhere else: no trail joins its old place to the new one.
    points_.clear();
    spray_.clear();
    hasLast_ = false;
    speed_ = 0;
    lazy_ = world().frameShortcuts();
    clock_ = squares_ = 0;
}

// A linear congruential step that wraps at 32 bits. The top 24 bits are kept, which a float holds
// exactly, so the result can be 0 but never rounds up to 1.
float WakeTrail::random01() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return float(seed_ >> 8) / float(1u << 24);
}

void WakeTrail::onFrame() {
    const float dt = world().time().deltaTime();
    // Also turns away a NaN, and keeps the division by dt below valid.
    if (!(dt > 0)) return;
    const Transform& t = transform();
    const Vec3 at = t.position();
    if (hasLast_) {
        const Vec3 step = at - last_;
        const float moved = Vec2{step.x, step.z}.length();
        if (moved > kTeleport) {
            // The jump is left out of the speed, which keeps its value from before.
            points_.clear();
            spray_.clear();
        } else {
            // Closes part of the gap to the measured speed: a fifth of it at dt = 0.02. The cap
            // stops frames longer than 0.1 s from overshooting.
            speed_ += (moved / dt - speed_) * std::min(1.0f, dt * 10);
        }
    }
    last_ = at;
    hasLast_ = true;

    if (lazy_) {
        clock_ += dt;
        squares_ += double(dt) * dt;
        // Points lie in the order they were laid and share one lifetime, so the dead ones are all
        // at the front and the search ends at the first living one.
        const auto alive =
            std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return ageOf(p) < lifetime; });
        points_.erase(points_.begin(), alive);
    } else {
        for (Point& p : points_)
            p.age += dt;
        std::erase_if(points_, [&](const Point& p) { return p.age >= lifetime; });
    }

    const float pace = std::clamp(speed_ / std::max(fullSpeed, 0.01f), 0.0f, 1.0f);
    sinceLaid_ += dt;
    // The timer keeps running while the boat is slow, so a boat that sets off again after a pause
    // lays its first point at once.
    if (sinceLaid_ >= kLaySeconds && speed_ > minSpeed) {
        sinceLaid_ = 0;
        const Vec3 forward = flat(t.forward());
        // Forward turned a quarter to the right: +z gives +x. At half of full speed the strength
        // is 0.675.
        points_.push_back({at - forward * stern, Vec3{forward.z, 0, -forward.x}, lazy_ ? float(clock_) : 0,
                           0.35f + 0.65f * pace});
    }
    // Runs after the clocks have advanced, so a droplet thrown now has age zero and first falls in
    // the next frame in both modes.
    addSpray(dt, pace);
    // Nothing left counts from the clocks: they start again, so they stay small and exact.
    if (lazy_ && points_.empty() && spray_.empty()) clock_ = squares_ = 0;
}

float WakeTrail::ageOf(const Point& p) const {
    return lazy_ ? float(clock_ - double(p.age)) : p.age;
}

WakeTrail::Droplet WakeTrail::nowOf(const Droplet& d) const {
    if (!lazy_) return d;
    // Where the frame-by-frame fall (speed first, then place) would have taken it: after frames
    // of dt_1..dt_n the drop is g (T^2 + sum dt_k^2) / 2 below the straight throw, T = sum dt_k.
    // The sum of squares before the throw was added to its height when it was thrown.
    const double t = clock_ - double(d.age);
    Droplet now = d;
    now.age = float(t);
    // One frame of 0.1 s after the throw: t * t and the growth of squares_ are 0.01 each, so the
    // drop is 7 * 0.02 = 0.14. Stepping gives the same, 1.4 of speed times 0.1.
    now.position = d.position + d.velocity * float(t) - Vec3{0, float(7 * (t * t + squares_)), 0};
    return now;
}

bool WakeTrail::dropDeadDroplets() {
    std::erase_if(spray_, [&](const Droplet& d) { return nowOf(d).age >= d.life; });
    return spray_.size() < kMaxDroplets;
}

void WakeTrail::addSpray(float dt, float pace) {
    if (!lazy_) {
        for (Droplet& d : spray_) {
            d.age += dt;
            // Speed changes before place, and nowOf's formula depends on that order and on its 7
            // being half of this 14; change them together.
            d.velocity.y -= 14 * dt;
            d.position = d.position + d.velocity * dt;
        }
        std::erase_if(spray_, [](const Droplet& d) { return d.age >= d.life; });
    } else if (!spray_.empty() && clock_ - double(spray_.back().age) >= kLongestDroplet) {
        // Dead droplets otherwise stay until the list is full, and while the list holds anything
        // onFrame cannot restart the clocks.
        spray_.clear(); // even the newest is gone
    }
    if (sprayRate <= 0 || speed_ <= minSpeed) return;
    // Fractions carry over between frames. At half speed a rate of 80 becomes 20 per second, or
    // 0.4 per frame of 0.02 s, so starting from nothing the third frame throws one.
    sprayOwed_ += sprayRate * pace * pace * dt;
    if (lazy_ && sprayOwed_ < 1) return; // nothing to throw this frame
    const Transform& t = transform();
    const Vec3 forward = flat(t.forward());
    const Vec3 right{forward.z, 0, -forward.x};
    while (sprayOwed_ >= 1 && (spray_.size() < kMaxDroplets || (lazy_ && dropDeadDroplets()))) {
        sprayOwed_ -= 1;
        const float side = random01() < 0.5f ? -1.0f : 1.0f;
        const float out = 1.2f + 2.2f * random01();
        Droplet d;
        d.position = t.position() + forward * bow + right * (side * 0.4f) + Vec3{0, lift * 0.5f, 0};
        d.velocity =
            right * (side * out) + Vec3{0, 2.5f + 2.5f * random01() * pace, 0} + forward * (speed_ * 0.35f);
        d.life = 0.35f + 0.3f * random01();
        if (lazy_) {
            d.age = float(clock_);
            d.position.y += float(7 * squares_);
        }
        spray_.push_back(d);
    }
    // Droplets owed while the spray was full are cut to one, so they do not burst out together
    // when room appears.
    sprayOwed_ = std::min(sprayOwed_, 1.0f);
}

void WakeTrail::contribute(FrameBuilder& out) const {
    if (points_.empty() && spray_.empty()) return;
    const int layer = gameObject().layer();
    if (!points_.empty()) {
        const Transform& t = transform();
        const Vec3 forward = flat(t.forward());
        const Vec3 lifted{0, lift, 0};
        RibbonItem trail, left, right;
        trail.image = left.image = right.image = "fx/foam";
        trail.layer = left.layer = right.layer = layer;
        auto fade = [&](const Point& p, float age) {
            const float life = 1 - age / std::max(lifetime, 0.01f);
            Color c = color;
            // Opacity follows life to the power 1.5: about 0.35 of the start is left halfway
            // through.
            c.a *= p.strength * life * std::sqrt(life);
            return c;
        };
        for (const Point& p : points_) {
            const float age = ageOf(p);
            const float w = width + spread * age;
            trail.points.push_back({p.position + lifted, w, fade(p, age)});
            if (!arms) continue;
            // The arms start at the trail's edge and move out from there. With the default fields
            // a point one second old has w = 3.4 and its arms 1.7 + 2.4 = 4.1 from the middle.
            const Vec3 off = p.side * (w * 0.5f + armSpeed * age);
            Color arm = fade(p, age);
            arm.a *= 0.9f;
            const float armWidth = 0.5f + 0.5f * age;
            left.points.push_back({p.position - off + lifted, armWidth, arm});
            right.points.push_back({p.position + off + lifted, armWidth, arm});
        }
        // The newest end follows the stern between two laid points.
        if (speed_ > minSpeed) {
            Color head = color;
            head.a *= points_.back().strength;
            trail.points.push_back({t.position() - forward * stern + lifted, width, head});
        }
        out.frame.ribbons.push_back(std::move(trail));
        // The arms get no head point, so they can still be a single point when the trail already
        // has two.
        if (arms && left.points.size() >= 2) {
            out.frame.ribbons.push_back(std::move(left));
            out.frame.ribbons.push_back(std::move(right));
        }
    }
    if (!spray_.empty()) {
        ParticleBatchItem batch;
        batch.image = "particle/dot";
        batch.layer = layer;
        for (const Droplet& thrown : spray_) {
            const Droplet d = nowOf(thrown);
            if (d.age >= d.life) continue; // dead, not yet dropped
            const float life = 1 - d.age / d.life;
            Color c = color;
            c.a = std::min(1.0f, color.a * std::sqrt(life));
            batch.particles.push_back({d.position, spraySize * (0.6f + 0.6f * (1 - life)), c});
        }
        if (!batch.particles.empty()) out.frame.particles.push_back(std::move(batch));
    }
}

void WakeTrail::describe(TypeBuilder<WakeTrail>& t) {
    t.field("width", &WakeTrail::width)
        .field("spread", &WakeTrail::spread)
        .field("lifetime", &WakeTrail::lifetime)
        .field("stern", &WakeTrail::stern)
        .field("arms", &WakeTrail::arms)
        .field("armSpeed", &WakeTrail::armSpeed)
        .field("fullSpeed", &WakeTrail::fullSpeed)
        .field("minSpeed", &WakeTrail::minSpeed)
        .field("color", &WakeTrail::color)
        .field("sprayRate", &WakeTrail::sprayRate)
        .field("bow", &WakeTrail::bow)
        .field("spraySize", &WakeTrail::spraySize)
        .field("lift", &WakeTrail::lift);
}

} // namespace sw
