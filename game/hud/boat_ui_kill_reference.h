// A static kill label (the game-over screen): shows the kill count each time it is enabled and
// does not follow later changes.
#pragma once

#include "engine/core/component.h"
#include "engine/data/describe.h"
#include "engine/ui/graphic.h"

namespace sw {

class StarPointSo;

class BoatUIKillReference : public Component {
public:
    static void describe(TypeBuilder<BoatUIKillReference>& t);
    StarPointSo* starPointSo = nullptr;
    Handle<Text> text;

    void onEnable() override;
};

} // namespace sw
