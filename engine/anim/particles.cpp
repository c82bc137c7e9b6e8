/*
 * Simulates one emitter's particles and maps the simulation enums to and from their text names. A
 * step first ages, moves and retires live particles, then spends the time left after the start
 * delay on emission, with rate and bursts both ending in the same per-particle spawn. Motion has
 * two forms: stepwise integration, and a free flight in which particles store launch values and
 * their places are worked out from age on request. Switching between the forms rewrites the stored
 * particles, so position, velocity and rotation must be read according to the current form. Random
 * draws happen in a fixed order, which keeps runs repeatable.
 */
#include "engine/data/registry.h"
#include <algorithm>
#include <cmath>

#include "engine/anim/name_table.h"
#include "engine/anim/particles.h"
#include "engine/core/random.h"

namespace sw {
namespace {

// parseSimulationSpace accepts exactly these spellings and lists them in this order in its error
// text.
constexpr std::pair<SimulationSpace, std::string_view> kSpaceNames[] = {
    {SimulationSpace::Local, "local"},
    {SimulationSpace::World, "world"},
};

constexpr std::pair<EmitShape, std::string_view> kShapeNames[] = {
    {EmitShape::Cone, "cone"},     {EmitShape::Sphere, "sphere"}, {EmitShape::Hemisphere, "hemisphere"},
    {EmitShape::Circle, "circle"}, {EmitShape::Point, "point"},
};

// Draws a value between the two ends, given in either order. Equal ends use no random number, so
// turning a constant into a range shifts the draws that follow it.
float pick(Vec2 range, Random& random) {
    return range.x == range.y ? range.x
                              : random.range(std::min(range.x, range.y), std::max(range.x, range.y));
}

Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Blends between the two keys around t and holds the end colours outside them; keys must be in
// ascending time. With keys at 0.2 and 0.6, t = 0.3 blends a quarter of the way. No keys gives
// white, which leaves a start colour unchanged when multiplied.
Color gradientAt(const std::vector<ColorKey>& keys, float t) {
    if (keys.empty()) return Color::white();
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const ColorKey& a = keys[i - 1];
            const ColorKey& b = keys[i];
            const float span = b.time - a.time;
            return span > 0 ? Color::lerp(a.color, b.color, (t - a.time) / span) : b.color;
        }
    }
    return keys.back().color;
}

// Start position and direction in the emitter's frame.
void shapeSample(const ParticleSettings& s, Random& random, Vec3& position, Vec3& direction) {
    switch (s.shape) {
    case EmitShape::Point:
        position = Vec3::zero();
        direction = Vec3::forward();
        return;
    case EmitShape::Sphere:
    case EmitShape::Hemisphere: {
        Vec3 d = random.onUnitSphere();
        // Folding the lower half upwards keeps one draw per direction, with no retries.
        if (s.shape == EmitShape::Hemisphere) d.z = std::abs(d.z);
        direction = d;
        // The distance is drawn evenly along the radius, so particles are denser near the centre
        // than an even fill of the volume.
        position = d * (s.shapeRadius * random.value());
        return;
    }
    case EmitShape::Circle: {
        const float angle = random.range(0.0f, 2 * kPi);
        direction = {std::cos(angle), std::sin(angle), 0};
        position = direction * (s.shapeRadius * random.value());
        return;
    }
    case EmitShape::Cone: {
        // A point on the base disc; the direction tilts outwards in proportion to its distance
        // from the axis, up to the cone angle at the rim (a point-source cone when radius is 0).
        const Vec2 disc = random.insideUnitCircle();
        // The clamp keeps the tangent finite. At 45 degrees tilt is 1, so a point halfway to the
        // rim leans atan(0.5), about 27 degrees.
        const float tilt = std::tan(std::clamp(s.shapeAngle, 0.0f, 89.0f) * kDeg2Rad);
        position = Vec3(disc * s.shapeRadius, 0);
        Vec2 spread = disc;
        if (s.shapeRadius <= 0) spread = random.insideUnitCircle();
        direction = Vec3(spread * tilt, 1).normalized();
        return;
    }
    }
}

} // namespace

template <>
anim_detail::NameTable<SimulationSpace> anim_detail::namesOf<SimulationSpace>() {
    // The span refers to the static table, so it stays valid after the return.
    return kSpaceNames;
}

template <>
anim_detail::NameTable<EmitShape> anim_detail::namesOf<EmitShape>() {
    return kShapeNames;
}

std::string parseSimulationSpace(std::string_view name, SimulationSpace& out) {
    return anim_detail::parseName<SimulationSpace>(kSpaceNames, "simulation space", name, out);
}

std::string parseEmitShape(std::string_view name, EmitShape& out) {
    return anim_detail::parseName<EmitShape>(kShapeNames, "emit shape", name, out);
}

ParticleSim::ParticleSim(ParticleSettings settings) : settings_(std::move(settings)) {}

// Restarts delay, cycle and fractional rate together, so nothing left from an earlier run leaks
// into the new one. Live particles are untouched.
void ParticleSim::play() {
    if (emitting_) return;
    emitting_ = true;
    delayLeft_ = std::max(0.0f, settings_.startDelay);
    cycleTime_ = 0;
    rateCarry_ = 0;
}

bool ParticleSim::plainLooks() const {
    return settings_.colorOverLifetime.empty() && settings_.sizeOverLifetime.empty();
}

void ParticleSim::stop(bool clearParticles) {
    emitting_ = false;
    if (clearParticles) clear();
}

void ParticleSim::emit(int count, const EmitterPose& pose, Random& random) {
    for (int i = 0; i < count; ++i)
        emitOne(pose, random);
}

// Births one particle at age 0. At the maxParticles cap it returns before drawing any random
// number, so the surplus is dropped, not queued.
void ParticleSim::emitOne(const EmitterPose& pose, Random& random) {
    if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return;
    Vec3 position, direction;
    shapeSample(settings_, random, position, direction);
    Particle p;
    const float speed = pick(settings_.startSpeed, random);
    if (settings_.space == SimulationSpace::World) {
        // World particles take the pose once, at birth, and later emitter movement does not affect
        // them. Local ones stay in the emitter's frame.
        p.position = pose.position + pose.rotation * position;
        p.velocity = pose.rotation * direction * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    // The floor keeps the later division age / lifetime defined.
    p.lifetime = std::max(1e-4f, pick(settings_.startLifetime, random));
    p.startSize = pick(settings_.startSize, random);
    p.size = p.startSize;
    p.rotation = pick(settings_.startRotation, random);
    p.angularVelocity = pick(settings_.angularVelocity, random);
    p.startColor = settings_.startColor == settings_.startColorAlt
                       ? settings_.startColor
                       : Color::lerp(settings_.startColor, settings_.startColorAlt, random.value());
    // The look at life 0 is applied now because a newborn can be shown before its first step.
    p.color = multiply(p.startColor, gradientAt(settings_.colorOverLifetime, 0));
    if (!settings_.sizeOverLifetime.empty()) p.size = p.startSize * settings_.sizeOverLifetime.evaluate(0);
    if (shortcuts_ && !plainLooks()) startLooks_ = false;
    // now() adds the squares term of the whole flight to each particle. Taking off the part summed
    // before this birth makes it appear exactly at its spawn point.
    if (flying_) p.position -= flyGravity_ * float(0.5 * squares_);
    particles_.push_back(p);
    shownStale_ = true;
}

// Rewrites current states as launch values by solving the motion formula backwards at each
// particle's age, with the squares sum starting at 0. Position must be converted first, since it
// needs the current velocity that the next line replaces.
void ParticleSim::takeOff(Vec3 gravity) {
    flying_ = true;
    flyGravity_ = gravity;
    squares_ = 0;
    for (Particle& p : particles_) {
        p.position = p.position - p.velocity * p.age + gravity * (0.5f * p.age * p.age);
        p.velocity = p.velocity - gravity * p.age;
        p.rotation -= p.angularVelocity * p.age;
    }
}

// Turns launch values back into current states. now() needs the old gravity and squares sum, so
// the sum is reset only after the loop.
void ParticleSim::land() {
    for (Particle& p : particles_)
        p = now(p);
    flying_ = false;
    squares_ = 0;
}

Particle ParticleSim::now(const Particle& flying) const {
    Particle p = flying;
    const float t = flying.age;
    p.position =
        flying.position + flying.velocity * t + flyGravity_ * float(0.5 * (double(t) * t + squares_));
    p.velocity = flying.velocity + flyGravity_ * t;
    p.rotation = flying.rotation + flying.angularVelocity * t;
    return p;
}

// Refreshes the buffer at most once between changes. Code that alters particles_ in flight must
// set shownStale_, or callers get old positions.
const std::vector<Particle>& ParticleSim::shown() const {
    if (shownStale_) {
        shown_.resize(particles_.size());
        for (std::size_t i = 0; i < particles_.size(); ++i)
            shown_[i] = now(particles_[i]);
        shownStale_ = false;
    }
    return shown_;
}

void ParticleSim::emitBursts(float from, float to, const EmitterPose& pose, Random& random) {
    for (const ParticleBurst& b : settings_.bursts) {
        for (int c = 0; c < std::max(1, b.cycles); ++c) {
            const float at = b.time + static_cast<float>(c) * b.interval;
            if (at < from || at >= to) continue;
            if (b.probability < 1 && random.value() > b.probability) continue;
            emit(b.count, pose, random);
        }
    }
}

void ParticleSim::simulate(float delta, const EmitterPose& pose, Random& random) {
    if (delta <= 0) return;

    // Age, move and retire what is alive.
    Vec3 gravity = settings_.gravity * settings_.gravityModifier;
    // Local positions turn with the emitter, so world gravity is turned the opposite way to keep
    // pulling in its world direction.
    if (settings_.space == SimulationSpace::Local) gravity = pose.rotation.inverse() * gravity;
    // Drag 2 with a 0.1 s step keeps 0.8 of the velocity; the floor stops a long step from
    // reversing it.
    const float keep = std::max(0.0f, 1 - settings_.drag * delta);
    const auto moveOn = [&](Particle& p) { // true when its time is up
        p.age += delta;
        if (p.age >= p.lifetime) return true;
        p.velocity = (p.velocity + gravity * delta) * keep;
        p.position += p.velocity * delta;
        p.rotation += p.angularVelocity * delta;
        return false;
    };
    // Without a colour gradient or a size curve every particle keeps the colour and size it was
    // born with; with the frame's shortcuts they are not worked out again each step, and without
    // drag they fly freely until gravity changes (a local emitter turning).
    const bool plain = shortcuts_ && startLooks_ && plainLooks();
    const bool freeFlight = plain && keep == 1;
    // Landing comes before a new takeoff, so a change of gravity within flight converts with the
    // old value first and then relaunches with the new one.
    if (flying_ && (!freeFlight || !(gravity == flyGravity_))) land();
    if (!flying_ && freeFlight) takeOff(gravity);
    shownStale_ = true;
    if (flying_) {
        squares_ += double(delta) * delta;
        std::erase_if(particles_, [delta](Particle& p) {
            p.age += delta;
            return p.age >= p.lifetime;
        });
        // The sum is kept small, so A stays exact enough: what leaves it goes into every A.
        if (particles_.empty()) {
            squares_ = 0;
        } else if (squares_ > 0.0625) {
            // At 60 steps per second the sum grows by 1/3600 a step and passes 0.0625 after about
            // 225 steps. Moving its share into the positions before zeroing it leaves the shown
            // places unchanged.
            for (Particle& p : particles_)
                p.position += flyGravity_ * float(0.5 * squares_);
            squares_ = 0;
        }
    } else if (plain) {
        std::erase_if(particles_, moveOn);
    } else {
        // Also runs for one step after a gradient or curve is removed, which puts particles back
        // to their start colour and size before the plain path takes over.
        std::erase_if(particles_, [&](Particle& p) {
            if (moveOn(p)) return true;
            const float life = p.age / p.lifetime;
            p.color = multiply(p.startColor, gradientAt(settings_.colorOverLifetime, life));
            p.size = settings_.sizeOverLifetime.empty()
                         ? p.startSize
                         : p.startSize * settings_.sizeOverLifetime.evaluate(life);
            return false;
        });
    }
    if (shortcuts_) startLooks_ = plainLooks(); // every live particle has these settings' looks

    // Emission follows motion, so particles born in this step are not aged or moved until the next
    // one.
    if (!emitting_) return;
    float left = delta;
    if (delayLeft_ > 0) {
        const float wait = std::min(delayLeft_, left);
        delayLeft_ -= wait;
        left -= wait;
        if (left <= 0) return;
    }
    // A zero duration would give zero-length spans, and a looping emitter would never use up the
    // step.
    const float duration = std::max(1e-3f, settings_.duration);
    // Walk the step cycle by cycle so bursts of every cycle crossed still fire.
    while (left > 0 && emitting_) {
        const float from = cycleTime_;
        const float span = std::min(duration - from, left);
        const float to = from + span;
        emitBursts(from, to, pose, random);
        // Carries the fraction between steps and cycles: at 10 per second and 0.016 s steps, 0.16
        // is added each time, and the seventh step reaches 1.12, emits one and keeps 0.12.
        rateCarry_ += settings_.rateOverTime * span;
        const int count = static_cast<int>(std::floor(rateCarry_));
        rateCarry_ -= static_cast<float>(count);
        emit(count, pose, random);
        left -= span;
        cycleTime_ = to;
        // The step ended inside this cycle (within rounding of its end counts as its end).
        if (duration - cycleTime_ > 1e-6f) break;
        if (settings_.looping)
            cycleTime_ = 0;
        else
            emitting_ = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Fields for the data files

void ParticleSettings::describe(TypeBuilder<ParticleSettings>& t) {
    // Settings are registered by these names; a new member needs its own entry here to be
    // included.
    t.field("duration", &ParticleSettings::duration)
        .field("looping", &ParticleSettings::looping)
        .field("startDelay", &ParticleSettings::startDelay)
        .field("playOnEnable", &ParticleSettings::playOnEnable)
        .field("startLifetime", &ParticleSettings::startLifetime)
        .field("startSpeed", &ParticleSettings::startSpeed)
        .field("startSize", &ParticleSettings::startSize)
        .field("startRotation", &ParticleSettings::startRotation)
        .field("angularVelocity", &ParticleSettings::angularVelocity)
        .field("startColor", &ParticleSettings::startColor)
        .field("startColorAlt", &ParticleSettings::startColorAlt)
        .field("gravity", &ParticleSettings::gravity)
        .field("gravityModifier", &ParticleSettings::gravityModifier)
        .field("drag", &ParticleSettings::drag)
        .field("space", &ParticleSettings::space)
        .field("maxParticles", &ParticleSettings::maxParticles)
        .field("rateOverTime", &ParticleSettings::rateOverTime)
        .field("bursts", &ParticleSettings::bursts)
        .field("shape", &ParticleSettings::shape)
        .field("shapeAngle", &ParticleSettings::shapeAngle)
        .field("shapeRadius", &ParticleSettings::shapeRadius)
        .field("colorOverLifetime", &ParticleSettings::colorOverLifetime)
        .field("sizeOverLifetime", &ParticleSettings::sizeOverLifetime);
}

void ParticleBurst::describe(TypeBuilder<ParticleBurst>& t) {
    t.field("time", &ParticleBurst::time)
        .field("count", &ParticleBurst::count)
        .field("cycles", &ParticleBurst::cycles)
        .field("interval", &ParticleBurst::interval)
        .field("probability", &ParticleBurst::probability);
}

void ColorKey::describe(TypeBuilder<ColorKey>& t) {
    t.field("time", &ColorKey::time).field("color", &ColorKey::color);
}

} // namespace sw
