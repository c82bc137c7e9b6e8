// Internal: the tree of playing tweens (leaves with timing; groups and chains of members).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/tween.h"

namespace sw::detail {

struct TweenNode {
    virtual ~TweenNode() = default;

    // Moves on by `delta` seconds. Returns the time left over once finished (>= 0), or a negative
    // value while still running.
    virtual float advance(float delta) = 0;
    // Jumps to the end values, firing the completion callbacks of unfinished members and then its own.
    virtual void finish() = 0;
    // True when this node or any member asks for real time.
    virtual bool wantsRealTime() const = 0;
    // Back to its state before its first step, while running; false where a node cannot.
    virtual bool rewind() { return false; }

    bool running() const { return !done && !stopped; }
    // Checks the target; a node whose target has gone stops silently.
    bool targetGone() {
        if (alive && !alive()) stopped = true;
        return stopped;
    }
    void completeNow() {
        done = true;
        if (onComplete) {
            // Moved out first: the callback may drop the last reference to this node's owner.
            auto callback = std::move(onComplete);
            callback();
        }
    }

    std::function<void()> onComplete;
    std::function<bool()> alive;
    std::optional<bool> realTimeOverride;
    bool done = false;
    bool stopped = false;
    bool played = false; // handed to a runner (a definition plays once)
};

} // namespace sw::detail
