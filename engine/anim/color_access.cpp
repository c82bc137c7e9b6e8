#include "engine/anim/color_access.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace sw::anim_detail {

bool hasColor(Component& c) {
    return dynamic_cast<Tintable*>(&c) || dynamic_cast<Graphic*>(&c);
}

Component* colorComponentOn(GameObject& object) {
    for (const auto& c : object.components())
        if (c->alive() && hasColor(*c)) return c.get();
    return nullptr;
}

Color readColor(Component& c) {
    if (auto* t = dynamic_cast<Tintable*>(&c)) return t->tint();
    if (auto* g = dynamic_cast<Graphic*>(&c)) return g->color;
    return Color::white();
}

void writeColor(Component& c, Color color) {
    if (auto* t = dynamic_cast<Tintable*>(&c))
        t->setTint(color);
    else if (auto* g = dynamic_cast<Graphic*>(&c))
        g->color = color;
}

bool hasFill(Component& c) {
    return dynamic_cast<Fillable*>(&c) || dynamic_cast<Image*>(&c);
}

float readFill(Component& c) {
    if (auto* f = dynamic_cast<Fillable*>(&c)) return f->fillAmount();
    if (auto* i = dynamic_cast<Image*>(&c)) return i->fillAmount;
    return 0;
}

void writeFill(Component& c, float amount) {
    if (auto* f = dynamic_cast<Fillable*>(&c))
        f->setFillAmount(amount);
    else if (auto* i = dynamic_cast<Image*>(&c))
        i->setFillAmount(amount);
}

} // namespace sw::anim_detail
