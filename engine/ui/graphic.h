// What the UI draws: images (a sprite, a colour, a fill) and text labels. Each also decides whether
// it can be hit by the pointer (raycastTarget). A graphic needs a RectTransform on its object; the
// UI's layout pass adds a default one where a designer left it out.
#pragma once

#include <string>

#include "engine/anim/targets.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/image_fill.h"

namespace sw {

// Animations and tweens drive its colour (and an image's fill) through the animation interfaces.
class Graphic : public Component, public Tintable {
public:
    Graphic() { addRole(ComponentRole::UiGraphic); }
    Color color = Color::white();
    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }
    // Takes pointer hits (and so hides what is below it from the pointer).
    bool raycastTarget = true;
    // Set by the widget that drives this graphic (a button's pressed look); multiplied in.
    Color stateTint = Color::white();

    Color drawColor() const {
        return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a};
    }
};

enum class ImageType { Simple, Filled };

class Image : public Graphic, public Fillable {
public:
    static void describe(TypeBuilder<Image>& t);
    // The sprite's name in the art library; empty draws a plain rectangle in `color`.
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Where the fill starts; see FillMethod in image_fill.h.
    int fillOrigin = 0;
    // 0..1 of the image shown when type is Filled.
    float fillAmount = 1;
    bool fillClockwise = true;
    // Fit the sprite inside the rectangle keeping its width to height ratio.
    bool preserveAspect = false;
    // Fill the whole rectangle keeping the sprite's ratio, cutting off what overflows (backgrounds
    // on screens of any shape). Wins over preserveAspect.
    bool coverAspect = false;

    void setFillAmount(float amount);
    float fillFraction() const override { return fillAmount; }
    void setFillFraction(float amount) override { setFillAmount(amount); }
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
    static void describe(TypeBuilder<Text>& t);
    std::string text;
    // Canvas units (the canvas scale turns them into pixels).
    float fontSize = 40;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool bold = false;

    void setText(std::string value) { text = std::move(value); }
};

} // namespace sw
