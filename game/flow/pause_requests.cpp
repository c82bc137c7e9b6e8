/*
 * Keeps the World's count of standing pause holds and sets the time scale as that count leaves or
 * reaches 0. With two holds the first release brings the count from 2 to 1 and time stays stopped;
 * the second brings it to 0 and time runs.
 */
#include "game/flow/pause_requests.h"

#include <memory>

#include "engine/core/world.h"
#include "engine/data/registry.h"

namespace sw {

void PauseRequests::describe(TypeBuilder<PauseRequests>& t) {
    t.field("count", &PauseRequests::count);
}

PauseRequests& PauseRequests::of(World& world) {
    // An existing counter is reused, because separate counters would let one screen resume time
    // under another's hold.
    for (DataAsset* asset : world.assets())
        if (auto* requests = dynamic_cast<PauseRequests*>(asset)) return *requests;
    return static_cast<PauseRequests&>(world.addAsset("PauseRequests", std::make_unique<PauseRequests>()));
}

void PauseHold::hold(World& world) {
    if (held()) return;
    PauseRequests& requests = PauseRequests::of(world);
    requests_.reset(&requests);
    ++requests.count;
    world.time().setTimeScale(0);
}

void PauseHold::release() {
    PauseRequests* requests = requests_.get();
    if (!requests) return;
    requests_.reset(nullptr);
    if (requests->count > 0) --requests->count;
    if (requests->count == 0) requests->world().time().setTimeScale(1);
}

void resumeUnlessHeld(World& world) {
    if (PauseRequests::of(world).count == 0) world.time().setTimeScale(1);
}

} // namespace sw
