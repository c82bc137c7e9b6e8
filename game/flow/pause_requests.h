// Pausing that several screens can ask for at once. Each screen that stops the world (the
// game-over screen, the watch-ad offer, the pause switch) holds a PauseHold: the first hold sets
// the time scale to 0, and the time scale goes back to 1 only when the last hold is let go, so a
// window that closes cannot resume a game another window still needs paused. A hold is let go
// when its owner is destroyed, so a scene load never leaves the count behind.
#pragma once

#include "engine/core/data_asset.h"
#include "engine/core/object.h"

namespace sw {

class World;

// The World's count of pause holds (an asset made on first use).
class PauseRequests : public DataAsset {
public:
    static void describe(TypeBuilder<PauseRequests>& t);
    static PauseRequests& of(World& world);
    int count = 0;
};

class PauseHold {
public:
    PauseHold() = default;
    PauseHold(const PauseHold&) = delete;
    PauseHold& operator=(const PauseHold&) = delete;
    ~PauseHold() { release(); }

    // Counts one hold and stops the world; a second hold() while held does nothing.
    void hold(World& world);
    // Lets the hold go; the last one sets the time scale back to 1. Nothing when not held.
    void release();
    bool held() const { return requests_.get() != nullptr; }

private:
    Handle<PauseRequests> requests_;
};

// For closers that took no hold (a notice over a running shop): the time scale back to 1 unless a
// hold still stands.
void resumeUnlessHeld(World& world);

} // namespace sw
