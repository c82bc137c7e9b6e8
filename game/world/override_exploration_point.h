// Makes its own object the parent of a parented pool's copies: on its first frame it sets the
// pool's parent to itself and starts a fresh pool, so copies taken from then on appear under it.
#pragma once

#include "engine/core/component.h"

namespace sw {

class ScriptAblePoolParent;
template <class T>
class TypeBuilder;

class OverrideExplorationPoint : public Component {
public:
    static void describe(TypeBuilder<OverrideExplorationPoint>& t);

    ScriptAblePoolParent* poolParent = nullptr;

    // poolParent's parent = this object's transform.
    void override();
    void onFirstFrame() override;
};

} // namespace sw
