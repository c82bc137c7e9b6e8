// Tweens of scene objects: positions, scales, colours, fills and custom setters.
#pragma once

#include <functional>

#include "engine/anim/tween.h"
#include "engine/core/math.h"

namespace sw {

class Component;
class Object;
class Transform;

// Tweens of scene objects. Each reads its start value from the target when it starts and stops
// silently if the target object is destroyed first.
TweenDef tweenLocalPosition(Transform& target, Vec3 to, const TweenTiming& timing);
TweenDef tweenPosition(Transform& target, Vec3 to, const TweenTiming& timing); // world space
TweenDef tweenLocalScale(Transform& target, Vec3 to, const TweenTiming& timing);
TweenDef tweenLocalScale(Transform& target, float uniformTo, const TweenTiming& timing);
// `target` is a UI graphic (image, label) or implements Tintable; for fills a UI image or a
// Fillable. Any other component logs an error and gives an empty definition (a dead handle).
TweenDef tweenColor(Component& target, Color to, const TweenTiming& timing);
TweenDef tweenColor(Component& target, const ColorTweenSettings& settings);
TweenDef tweenFill(Component& target, float to, const TweenTiming& timing);
// Custom setters kept alive only while `owner` exists (a camera distance, a label's font size).
TweenDef tweenFloat(Object& owner, float from, float to, const TweenTiming& timing,
                    std::function<void(float)> set);
// From the value `get` reads when the tween starts.
TweenDef tweenFloat(Object& owner, std::function<float()> get, float to, const TweenTiming& timing,
                    std::function<void(float)> set);
TweenDef tweenFloat(Object& owner, const FloatTweenSettings& settings, std::function<float()> get,
                    std::function<void(float)> set);

} // namespace sw
