// The base of the components that draw or set up drawing, and what they add to a frame.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/look.h"
#include "engine/render/scene_frame.h"

namespace sw {

class Renderer;
class World;

// What a component adds to the frame being collected from the World.
struct FrameBuilder {
    World& world;
    Renderer* renderer; // nullptr when nothing renders (materials then resolve to nothing)
    SceneFrame& frame;
    std::vector<WeightedLook> looks;
    bool sunSet = false;
};

// Base of the components that draw or set up drawing; the WorldRenderer visits each one that is
// active and enabled.
class RenderComponent : public Component {
public:
    RenderComponent() { addRole(ComponentRole::Draws); }
    virtual void contribute(FrameBuilder& out) const = 0;
};

} // namespace sw
