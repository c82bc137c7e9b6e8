// Easing: eased progress curves by name (linear, quad ... bounce; in / out / inOut; a designer
// curve).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sw {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    // The tween's own curve, evaluated over t in [0, 1].
    Curve,
};
// clang-format on

// The ease a tween gets when the designer does not choose one.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in [0, 1]: 0 at t = 0 and 1 at t = 1 (back and elastic overshoot between).
// Ease::Curve has no shape of its own and returns t; tweens evaluate their curve instead.
float applyEase(Ease ease, float t);

// Names are lower camel case: "linear", "inQuad", "outBounce", "inOutElastic", "curve".
std::string_view easeName(Ease ease);
std::optional<Ease> findEase(std::string_view name);
// "" when `name` is an ease (written to `out`), else an error text listing the known names.
std::string parseEase(std::string_view name, Ease& out);

} // namespace sw
