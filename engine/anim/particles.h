// Particles: emitter settings and the particle simulation, deterministic for a given random
// state and time steps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"

namespace sw {

class Random;
template <class T>
class TypeBuilder;

enum class SimulationSpace {
    Local, // particles move with the emitter
    World, // particles stay where they were emitted
};
std::string parseSimulationSpace(std::string_view name, SimulationSpace& out);

enum class EmitShape {
    Cone,       // from a disc of `shapeRadius` along +z, spreading by `shapeAngle` degrees
    Sphere,     // from inside a ball of `shapeRadius`, outwards
    Hemisphere, // the +z half of Sphere
    Circle,     // from a circle of `shapeRadius` in the xy plane, outwards (UI glows)
    Point,      // from the emitter's origin along +z
};
std::string parseEmitShape(std::string_view name, EmitShape& out);

// `count` particles at `time` seconds into each emission cycle, repeated `cycles` times
// `interval` seconds apart, each repetition happening with `probability`.
struct ParticleBurst {
    static void describe(TypeBuilder<ParticleBurst>& t);
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
    float probability = 1;
};

struct ColorKey {
    static void describe(TypeBuilder<ColorKey>& t);
    float time = 0; // 0 at birth, 1 at death
    Color color = Color::white();
};

// Ranges are [min, max] (uniformly random per particle); equal ends give a constant.
struct ParticleSettings {
    static void describe(TypeBuilder<ParticleSettings>& t);
    float duration = 5;   // seconds of one emission cycle
    bool looping = true;  // cycles repeat until stopped
    float startDelay = 0; // seconds before emission begins after play
    bool playOnEnable = true;
    Vec2 startLifetime{5, 5};
    Vec2 startSpeed{5, 5};
    Vec2 startSize{1, 1};
    Vec2 startRotation{0, 0};   // degrees
    Vec2 angularVelocity{0, 0}; // degrees per second
    Color startColor = Color::white();
    Color startColorAlt = Color::white(); // each particle picks between the two colours
    Vec3 gravity{0, -9.81f, 0};           // world-space acceleration
    float gravityModifier = 0;            // scales `gravity`
    float drag = 0;                       // share of velocity lost per second
    SimulationSpace space = SimulationSpace::Local;
    int maxParticles = 1000;
    float rateOverTime = 10; // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    EmitShape shape = EmitShape::Cone;
    float shapeAngle = 25; // cone half-angle in degrees
    float shapeRadius = 1;
    std::vector<ColorKey> colorOverLifetime; // multiplies the start colour; empty keeps it
    sw::Curve sizeOverLifetime;              // multiplies the start size (0..1 of life); empty keeps it
};

struct Particle {
    Vec3 position; // in the simulation space (emitter-local or world)
    Vec3 velocity;
    Color color = Color::white();
    Color startColor = Color::white();
    float size = 1;
    float startSize = 1;
    float rotation = 0; // degrees about the view axis
    float angularVelocity = 0;
    float age = 0;
    float lifetime = 1;
};

// Where the emitter is this step (its world pose).
struct EmitterPose {
    Vec3 position;
    Quat rotation = Quat::identity();
};

// The particle simulation of one emitter. Deterministic for a given Random state and time steps.
class ParticleSim {
public:
    explicit ParticleSim(ParticleSettings settings = {});

    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }

    // Starts emitting from the start of a cycle (no effect while already emitting).
    void play();
    // Stops emitting; live particles carry on unless `clearParticles`.
    void stop(bool clearParticles = false);
    void clear() {
        particles_.clear();
        shownStale_ = true;
    }
    // Emits `count` particles at once (also while stopped).
    void emit(int count, const EmitterPose& pose, Random& random);

    // Ages, moves and retires particles, then emits what the rate and bursts call for.
    void simulate(float delta, const EmitterPose& pose, Random& random);

    // WorldConfig::frameShortcuts: particles whose looks cannot change are not restyled each step.
    void useShortcuts(bool on) { shortcuts_ = on; }

    bool isEmitting() const { return emitting_; }
    // Emitting or still showing particles.
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    // Seconds into the current emission cycle.
    float cycleTime() const { return cycleTime_; }
    // Where every live particle is now. With the frame's shortcuts, particles that fly freely
    // (no drag, one steady gravity) are moved only when asked for here; see flying_.
    const std::vector<Particle>& particles() const { return flying_ ? shown() : particles_; }

private:
    void emitOne(const EmitterPose& pose, Random& random);
    void emitBursts(float from, float to, const EmitterPose& pose, Random& random);
    bool plainLooks() const; // no colour gradient and no size curve
    // Free flight: each step only ages the particles; where they are follows from their age.
    void takeOff(Vec3 gravity);
    void land();
    Particle now(const Particle& flying) const;
    const std::vector<Particle>& shown() const;

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float delayLeft_ = 0;
    float cycleTime_ = 0;
    float rateCarry_ = 0;
    bool shortcuts_ = false;
    // Every live particle has its start colour and size (as plain looks leave them).
    bool startLooks_ = true;
    // In free flight a particle's position, velocity and rotation hold A, B and its start
    // rotation: after steps dt_1..dt_n since birth (age T = their sum) the step-by-step motion
    // (velocity first, then place) has it at A + B T + g (T^2 + S) / 2 with velocity B + g T, where
    // S is the sum of dt_k^2 of the steps flown (squares_, counted for every particle at once;
    // the sum before a particle's birth is taken off its A).
    bool flying_ = false;
    Vec3 flyGravity_;
    double squares_ = 0;
    mutable std::vector<Particle> shown_; // particles() in flight, worked out when asked for
    mutable bool shownStale_ = true;
};

} // namespace sw
