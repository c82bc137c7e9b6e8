// Internal: reading and writing the colour or fill of a component, whether it implements the
// animation interfaces or is a UI graphic.
#pragma once

#include "engine/anim/targets.h"

namespace sw {
class Component;
class GameObject;
} // namespace sw

namespace sw::anim_detail {

// The first live component on `object` that has a colour; nullptr when none.
Component* colorComponentOn(GameObject& object);
bool hasColor(Component& c);
Color readColor(Component& c);
void writeColor(Component& c, Color color);

bool hasFill(Component& c);
float readFill(Component& c);
void writeFill(Component& c, float amount);

} // namespace sw::anim_detail
