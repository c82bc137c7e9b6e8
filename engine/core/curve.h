// A keyframed curve with tangents, as designers draw them (spawn rates over distance, falloffs).
#pragma once

#include <vector>

namespace sw {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    bool operator==(const Keyframe&) const = default;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);
    // A straight line from (t0, v0) to (t1, v1).
    static Curve linear(float t0, float v0, float t1, float v1);
    static Curve constant(float value) { return Curve({{0, value, 0, 0}}); }

    // Cubic Hermite between keys; before the first and after the last key the end value holds.
    float evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    void addKey(Keyframe k);
    bool empty() const { return keys_.empty(); }
    float length() const { return keys_.empty() ? 0.0f : keys_.back().time - keys_.front().time; }
    bool operator==(const Curve&) const = default;

private:
    std::vector<Keyframe> keys_;
};

} // namespace sw
