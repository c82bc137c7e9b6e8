// A beacon driven by a routine: blue shown and red hidden, flipped at once (so red shows first),
// then flipped every `alternateTime` seconds.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace sw {

class SpriteRenderer;
template <class T>
class TypeBuilder;

class CarLights : public Component {
public:
    static void describe(TypeBuilder<CarLights>& t);

    Handle<SpriteRenderer> blue;
    Handle<SpriteRenderer> red;
    float alternateTime = 0.5f; // seconds

    void onFirstFrame() override;

private:
    Routine flash();
    void flip();
};

} // namespace sw
