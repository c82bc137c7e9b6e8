// The TextRenderer component.
#pragma once

#include <string>

#include "engine/anim/targets.h"
#include "engine/render/render_component.h"
#include "engine/render/text_align.h"

namespace sw {

// Text in the 3D scene (a label floating over a boat), centred on the object. Colour tweens and
// animations tint it through Tintable.
class TextRenderer : public RenderComponent, public Tintable {
public:
    static void describe(TypeBuilder<TextRenderer>& t);
    std::string text;
    Color color = Color::white();
    float size = 1; // world height of one line (times the object's y scale)
    bool bold = false;
    TextAlign alignment = TextAlign::Center;
    bool billboard = true; // false: in the object's x/y plane, read from its -z side

    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }

    void contribute(FrameBuilder& out) const override;
};

} // namespace sw
