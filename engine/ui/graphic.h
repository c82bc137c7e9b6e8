// What the UI draws: images (a sprite, a colour, a fill) and text labels. Each also decides whether
// it can be hit by the pointer (raycastTarget). A graphic needs a RectTransform on its object; the
// UI's layout pass adds a default one where a designer left it out.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace sw {

class Graphic : public Component {
public:
    Color color = Color::white();
    // Takes pointer hits (and so hides what is below it from the pointer).
    bool raycastTarget = true;
    // Set by the widget that drives this graphic (a button's pressed look); multiplied in.
    Color stateTint = Color::white();

    Color drawColor() const {
        return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a};
    }
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Where a fill starts. Horizontal: Left, Right; Vertical: Bottom, Top; radial fills: Bottom, Right,
// Top, Left (the edge, or for Radial90 the corner clockwise from it, where the sweep starts).
enum class FillOrigin { Bottom = 0, Left = 0, Right = 1, Top = 2, RadialLeft = 3 };

class Image : public Graphic {
public:
    // The sprite's name in the art library; empty draws a plain rectangle in `color`.
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // 0..3, see FillOrigin: for Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; radial
    // 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    // 0..1 of the image shown when type is Filled.
    float fillAmount = 1;
    bool fillClockwise = true;
    // Fit the sprite inside the rectangle keeping its width to height ratio.
    bool preserveAspect = false;

    void setFillAmount(float amount);
};

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    std::string text;
    // Canvas units (the canvas scale turns them into pixels).
    float fontSize = 40;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool bold = false;
};

} // namespace sw
