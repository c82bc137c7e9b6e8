#pragma once

#include "engine/core/component.h"
#include "engine/render/camera.h"

namespace sw {

// Turns its object (typically an effect) toward the main camera every frame.
class FaceTowardPlayerPartical : public Component {
public:
    static void describe(TypeBuilder<FaceTowardPlayerPartical>& t);
    Handle<Camera> cam;

    void onFirstFrame() override;
    void onFrame() override;
};

} // namespace sw
