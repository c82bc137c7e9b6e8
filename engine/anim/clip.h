// Clips: keyframed properties of an object and its named children, and clip events.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/curve.h"

namespace sw {

template <class T>
class TypeBuilder;

// What one clip curve drives, on the object itself or on a child found by relative path.
// clang-format off
enum class AnimProperty {
    PositionX, PositionY, PositionZ, // local position
    RotationX, RotationY, RotationZ, // local rotation as Euler degrees
    ScaleX, ScaleY, ScaleZ,          // local scale
    ColorR, ColorG, ColorB, ColorA,  // colour of the object's image, label, renderer or Tintable
};
// clang-format on

// Names: "position.x", "rotation.y", "scale.z", "color.r" ... "color.a" (also "alpha").
std::string_view animPropertyName(AnimProperty property);
std::string parseAnimProperty(std::string_view name, AnimProperty& out);

struct ClipCurve {
    static void describe(TypeBuilder<ClipCurve>& t);
    std::string path; // "" for the animated object itself, else child names joined by '/'
    AnimProperty property = AnimProperty::PositionX;
    sw::Curve curve; // seconds -> value
};

// A named event at a clip time. The animated object's AnimationEventReceiver components get it, and
// (with a registry) the registered operation called `function` runs on its components.
struct ClipEvent {
    static void describe(TypeBuilder<ClipEvent>& t);
    float time = 0;
    std::string function;  // the operation to run, e.g. "CallOnAnimationFinished"
    std::string parameter; // optional argument as data text: 2, true, "text" or plain text
};

struct AnimationClip {
    static void describe(TypeBuilder<AnimationClip>& t);
    std::string name;
    float length = 0; // seconds; 0 means "up to the last key or event"
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;

    // The clip's length in seconds: `length` when set, else the latest key or event time.
    float duration() const;
};

} // namespace sw
