// Drops pickups from a typed pool on a ring around the boat: the first `startDelay` seconds after
// its first frame, then one every `spawnInterval` seconds, in game time. New pickups are made
// under the spawner, which never holds more than maxOut of them (see spawn_room.h).
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace sw {

class ConsumeAbleItemPool;
class PointInDonut2D;
struct FieldProblem;
template <class T>
class TypeBuilder;

class ConsumeAbleItemSpawner : public Component {
public:
    static void describe(TypeBuilder<ConsumeAbleItemSpawner>& t);

    Handle<PointInDonut2D> pointGenerator; // filled from the same object when empty
    ConsumeAbleItemPool* pool = nullptr;
    float startDelay = 2;
    float spawnInterval = 5; // greater than 0
    int maxOut = 24;         // most pickups out at once; 0: no cap

    void onLoaded() override;
    std::optional<FieldProblem> checkFields() const;

    void onEnable() override;
    void onFirstFrame() override;

private:
    Routine drop();
};

} // namespace sw
