// The effect of a pickup (a coin's pay, a shield's immunity), applied when the pickup is consumed.
// The pickup has gone back to its pool by then, so an effect must not rely on its object being
// active.
#pragma once

#include "engine/core/component.h"

namespace sw {

class Item : public Component {
public:
    // Whether the pickup moves toward the player whatever the distance.
    bool collectAble = false;

    bool isCollectAble() const { return collectAble; }
    void setCollectAble(bool value) { collectAble = value; }
    virtual void collect() = 0;
};

} // namespace sw
