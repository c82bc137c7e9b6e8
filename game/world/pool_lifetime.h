// Gives its object back to the pool that handed it out, `lifetime` seconds of game time after each
// hand-out. Stand-in templates use it until the real ones bring their own give-back logic.
#pragma once

#include "engine/core/component.h"

namespace sw {

class PoolAsset;
template <class T>
class TypeBuilder;

class PoolLifetime : public Component {
public:
    static void describe(TypeBuilder<PoolLifetime>& t);

    float lifetime = 20;       // seconds out before going back
    PoolAsset* pool = nullptr; // empty: whichever pool has this object out

    void onEnable() override;

private:
    Routine expire();
    PoolAsset* owner() const;
};

} // namespace sw
