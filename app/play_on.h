// Keeps a bot's play going, as a player who wants to play on would: at the revive offer and at an
// offer of coins for an ad it watches the ad to the end, and once a run has ended it starts the next one
// through the play button's run start (the same reset, then the sea). It counts the runs and the seconds of
// play: game time that passes on the sea, never the game-over screen or a load.
#pragma once

#include <cstdint>

namespace sw {

class World;

class PlayOn {
public:
    explicit PlayOn(World& world) : world_(world) {}
    // Once a frame, before the frame's input is fed.
    void update(float frameSeconds);

    int runs() const { return runs_; }
    double secondsOfPlay() const { return seconds_; }

private:
    World& world_;
    int runs_ = 1;
    double seconds_ = 0;
    std::uint64_t watchedScreen_ = 0;   // the screen whose offer was taken
    std::uint64_t restartedScreen_ = 0; // the screen whose result led to the next run
    std::uint64_t offeredNotice_ = 0;   // the coin offer taken (closed if it is still up after)
};

} // namespace sw
