// A fixed pickup (the shield island's): it never moves; when the tracked player comes closer than
// `consumeRange` its item's effect runs and its object is deactivated until its owner re-arms it.
#pragma once

#include "engine/core/component.h"

namespace sw {

class Item;
class TargetSo;
template <class T>
class TypeBuilder;

class ReSpawnPointConsumeAble : public Component {
public:
    static void describe(TypeBuilder<ReSpawnPointConsumeAble>& t);

    Handle<Item> item; // the item on the same object when unset
    TargetSo* targetSo = nullptr;
    float consumeRange = 5;
    float sqrtRange = 0; // squared distance to the target in the last frame

    void onLoaded() override;
    void onFrame() override;
};

} // namespace sw
