// Pulls whatever enters its trigger volume toward itself: each frame the entries, in order of
// arrival, move a fraction clamp(frame time x speed, 0, 1) of the way to the magnet; the first one
// that ends closer than 2 units leaves the list and the walk stops there, so at most one entry
// leaves per frame. Entries are weak handles: an object destroyed meanwhile is simply dropped.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace sw {

template <class T>
class TypeBuilder;

class ItemMagnet : public Component {
public:
    static void describe(TypeBuilder<ItemMagnet>& t);
    static constexpr float kReleaseDistance = 2.0f;

    float speed = 1; // interpolation rate per second
    std::vector<Handle<GameObject>> itemsToPull;

    void onTriggerEnter(Collider& other) override;
    void onFrame() override;
};

} // namespace sw
