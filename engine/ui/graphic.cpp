/*
 * Registers the fields of images and labels by name, each with one setter as an operation, and
 * limits the fill amount given to the image's setter.
 */
#include "engine/ui/graphic.h"

#include "engine/data/registry.h"

namespace sw {

// Stores 1.4 as 1 and -0.2 as 0. Writing fillAmount directly skips this limit.
void Image::setFillAmount(float amount) {
    fillAmount = clamp01(amount);
}

// stateTint is left out, since the widget driving the graphic sets it.
void Image::describe(TypeBuilder<Image>& t) {
    t.field("color", &Image::color)
        .field("raycastTarget", &Image::raycastTarget)
        .field("sprite", &Image::sprite)
        .field("type", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillAmount", &Image::fillAmount)
        .field("fillClockwise", &Image::fillClockwise)
        .field("preserveAspect", &Image::preserveAspect)
        .field("coverAspect", &Image::coverAspect)
        .operation("setFillAmount", &Image::setFillAmount);
}

void Text::describe(TypeBuilder<Text>& t) {
    t.field("color", &Text::color)
        .field("raycastTarget", &Text::raycastTarget)
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold)
        .operation("setText", &Text::setText);
}

} // namespace sw
