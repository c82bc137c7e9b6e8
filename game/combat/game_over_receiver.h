// What the game-over screen offers to the player's health binding: once the binding has created
// the screen, it calls gameOver with the revive window and the revive action (run only when the
// revive reward arrives). Implemented by the game-over screen's controller.
#pragma once

#include <functional>

namespace sw {

class GameOverReceiver {
public:
    virtual ~GameOverReceiver() = default;
    virtual void gameOver(float reviveWindowSeconds, std::function<void()> revive) = 0;
};

} // namespace sw
