/*
 * Gives one way to read and write a colour or fill amount, whichever kind of component holds it.
 * The of() functions settle by cast which side to use and leave at most one pointer set, and
 * read() and write() then branch on that pointer. The pointers don't own the component, so an
 * access must not outlive it.
 */
#include "engine/anim/color_access.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace sw::anim_detail {

ColorAccess ColorAccess::of(Component& c) {
    ColorAccess access;
    if (!(access.tintable = dynamic_cast<Tintable*>(&c))) access.graphic = dynamic_cast<Graphic*>(&c);
    return access;
}

Color ColorAccess::read() const {
    if (tintable) return tintable->tint();
    if (graphic) return graphic->color;
    // With neither side found, reading yields white and writing does nothing; test the access with
    // its bool operator to tell this apart from a component that really is white.
    return Color::white();
}

void ColorAccess::write(Color color) const {
    if (tintable)
        tintable->setTint(color);
    else if (graphic)
        graphic->color = color;
}

FillAccess FillAccess::of(Component& c) {
    FillAccess access;
    if (!(access.fillable = dynamic_cast<Fillable*>(&c))) access.image = dynamic_cast<Image*>(&c);
    return access;
}

float FillAccess::read() const {
    if (fillable) return fillable->fillAmount();
    if (image) return image->fillAmount;
    return 0;
}

void FillAccess::write(float amount) const {
    if (fillable)
        fillable->setFillAmount(amount);
    else if (image)
        image->setFillAmount(amount);
}

Component* colorComponentOn(GameObject& object) {
    // Component order decides when several have a colour.
    for (const auto& c : object.components())
        if (c->alive() && ColorAccess::of(*c)) return c.get();
    return nullptr;
}

} // namespace sw::anim_detail
