/*
 * Turns linear progress into eased progress and translates eases to and from their text names.
 * applyEase pins the ends first, then picks a formula by enum value; the polynomial and bounce
 * families go through small helpers, while the rest are written out in the switch. The name
 * functions all search one constant table through the shared name_table templates. Nothing here
 * keeps state, so calls may come in any order.
 */
#include <cmath>

#include "engine/anim/ease.h"
#include "engine/anim/name_table.h"
#include "engine/core/math.h"

namespace sw {
namespace {

// The single source for both directions of the name lookup. An enumerator left out of this table
// would be named "?" and could not be parsed, and it would be missing from the list in the error
// text.
constexpr std::pair<Ease, std::string_view> kEaseNames[] = {
    {Ease::Linear, "linear"},           {Ease::InSine, "inSine"},
    {Ease::OutSine, "outSine"},         {Ease::InOutSine, "inOutSine"},
    {Ease::InQuad, "inQuad"},           {Ease::OutQuad, "outQuad"},
    {Ease::InOutQuad, "inOutQuad"},     {Ease::InCubic, "inCubic"},
    {Ease::OutCubic, "outCubic"},       {Ease::InOutCubic, "inOutCubic"},
    {Ease::InQuart, "inQuart"},         {Ease::OutQuart, "outQuart"},
    {Ease::InOutQuart, "inOutQuart"},   {Ease::InQuint, "inQuint"},
    {Ease::OutQuint, "outQuint"},       {Ease::InOutQuint, "inOutQuint"},
    {Ease::InExpo, "inExpo"},           {Ease::OutExpo, "outExpo"},
    {Ease::InOutExpo, "inOutExpo"},     {Ease::InCirc, "inCirc"},
    {Ease::OutCirc, "outCirc"},         {Ease::InOutCirc, "inOutCirc"},
    {Ease::InBack, "inBack"},           {Ease::OutBack, "outBack"},
    {Ease::InOutBack, "inOutBack"},     {Ease::InElastic, "inElastic"},
    {Ease::OutElastic, "outElastic"},   {Ease::InOutElastic, "inOutElastic"},
    {Ease::InBounce, "inBounce"},       {Ease::OutBounce, "outBounce"},
    {Ease::InOutBounce, "inOutBounce"}, {Ease::Curve, "curve"},
};

constexpr float kBack = 1.70158f;
// InOutBack halves its curve, which would halve the dip too. The larger constant, about 2.595,
// brings it back to roughly 0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas with the same steepness n, joined where each reaches 1. Since n equals d * d, the
// first gives n / (d * d) = 1 at t = 1/d. Changing n or d alone would open jumps at the joins.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        // Moves t to the middle of this bounce, where the value is lowest. At the edge t = 1/d the
        // offset is -0.5/d, so the result is 0.25 + 0.75 = 1, meeting the previous arc.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    // The last arc is centred on 2.625/d and bottoms out at 0.984375; at t = 1 the offset is
    // 0.125/d, which adds 0.015625 and gives 1.
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Power eases share one shape: in = t^n, out = mirror, inOut = halves.
float powIn(float t, int n) {
    return std::pow(t, static_cast<float>(n));
}
float powOut(float t, int n) {
    return 1 - std::pow(1 - t, static_cast<float>(n));
}
// The factor 2^(n-1) makes the first half end at 0.5 for any n. With n = 2, t = 0.25 gives 2 *
// 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float powInOut(float t, int n) {
    return t < 0.5f ? std::pow(2.0f, static_cast<float>(n - 1)) * powIn(t, n)
                    : 1 - std::pow(-2 * t + 2, static_cast<float>(n)) / 2;
}

} // namespace

template <>
anim_detail::NameTable<Ease> anim_detail::namesOf<Ease>() {
    // The returned span only views the table, which has static storage, so callers may keep it.
    return kEaseNames;
}

float applyEase(Ease ease, float t) {
    // The exponential and elastic shapes only approach their ends; pin them so every ease starts
    // at 0 and ends at 1 exactly.
    if (t <= 0) return 0;
    // Progress outside the range is clamped as well: 1.2 gives 1. The formulas below can therefore
    // rely on 0 < t < 1, which keeps the square roots of the circular eases real.
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear:
    case Ease::Curve:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
        return powIn(t, 2);
    case Ease::OutQuad:
        return powOut(t, 2);
    case Ease::InOutQuad:
        return powInOut(t, 2);
    case Ease::InCubic:
        return powIn(t, 3);
    case Ease::OutCubic:
        return powOut(t, 3);
    case Ease::InOutCubic:
        return powInOut(t, 3);
    case Ease::InQuart:
        return powIn(t, 4);
    case Ease::OutQuart:
        return powOut(t, 4);
    case Ease::InOutQuart:
        return powInOut(t, 4);
    case Ease::InQuint:
        return powIn(t, 5);
    case Ease::OutQuint:
        return powOut(t, 5);
    case Ease::InOutQuint:
        return powInOut(t, 5);
    case Ease::InExpo:
        return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBack:
        return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        const float u = t - 1;
        return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
        return t < 0.5f ? (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                        : ((2 * t - 2) * (2 * t - 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    case Ease::InElastic:
        return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic:
        // The sine has a period of 0.3 in t, and the 0.75 offset is a quarter period, so the wave
        // starts at -1 and cancels the + 1 near t = 0.
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
        const float c = 2 * kPi / 4.5f;
        // Both halves meet at 0.5: there the angle is -1.125 * c = -pi/2, the sine is -1 and the
        // power is 1.
        return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                        : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
    }
    case Ease::InBounce:
        return 1 - outBounce(1 - t);
    case Ease::OutBounce:
        return outBounce(t);
    case Ease::InOutBounce:
        // Each half runs a whole bounce at double speed and half height; the first is mirrored so
        // that the large bounces meet in the middle.
        return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that is no enumerator, such as one cast from an integer; it behaves
    // as linear.
    return t;
}

std::string_view easeName(Ease ease) {
    return anim_detail::nameOf<Ease>(kEaseNames, ease);
}

std::optional<Ease> findEase(std::string_view name) {
    return anim_detail::valueOf<Ease>(kEaseNames, name);
}

// On failure `out` keeps its previous value, so a caller can preload a default.
std::string parseEase(std::string_view name, Ease& out) {
    return anim_detail::parseName<Ease>(kEaseNames, "ease", name, out);
}

} // namespace sw
