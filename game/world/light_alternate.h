// A beacon: a blue and a red sprite take turns, flipping once more than `alternateTime` seconds
// have gathered (blue first).
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace sw {

class SpriteRenderer;
template <class T>
class TypeBuilder;

class LightAlternate : public Component {
public:
    static void describe(TypeBuilder<LightAlternate>& t);

    Handle<SpriteRenderer> blue; // the first sprite in the object or its children when empty
    Handle<SpriteRenderer> red;  // likewise
    float alternateTime = 0.5f;
    float _timer = 0;

    void onLoaded() override;
    void onFirstFrame() override;
    void onFrame() override;
};

} // namespace sw
