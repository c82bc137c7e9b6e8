// "Drag anywhere to steer" with a small finger swinging left and right, shown at the start of a run
// until the player's first drag, for the first few runs (a count kept under "HintRunsShown").
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace sw {

class FingerGestures;

class DragHint : public Component {
public:
    static void describe(TypeBuilder<DragHint>& t);

    Handle<FingerGestures> fingerGestures;
    Handle<GameObject> visual; // the text and the finger
    Handle<RectTransform> finger;
    int runsToShow = 3;
    float swing = 150;   // canvas units either side
    float period = 1.6f; // seconds of one swing there and back

    void onFirstFrame() override;
    void onEnable() override;
    void onFrame() override;
    bool showing() const;

private:
    void dragged(Vec2, Vec2, float);
    void hide();
    float elapsed_ = 0;
    float fingerX_ = 0;
    bool started_ = false;
};

} // namespace sw
