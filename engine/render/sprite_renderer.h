// The SpriteRenderer component.
#pragma once

#include <string>

#include "engine/render/render_component.h"

namespace sw {

// A sprite in the world: a quad of `size` world units (times the object's scale) showing an image.
class SpriteRenderer : public RenderComponent {
public:
    static void describe(TypeBuilder<SpriteRenderer>& t);
    std::string sprite = "White";
    Color color = Color::white();
    Vec2 size{1, 1};
    bool billboard = false; // true: always faces the camera
    int sortingOrder = 0;

    void contribute(FrameBuilder& out) const override;
};

} // namespace sw
