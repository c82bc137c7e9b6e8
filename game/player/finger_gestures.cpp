/*
 * Reads the first touch, or the mouse where touch isn't supported, and turns each frame into
 * beginDrag(), dragTo(), a repeat of the last heading, or release(). beginDrag() fixes the start
 * point from which dragTo() measures length and heading, so it has to come first. Listeners hear
 * of it through onInputStart, which release() doesn't raise. The ring's own scale carries the
 * drag's size over to release(), which shrinks it a little per idle frame.
 */
#include "game/player/finger_gestures.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/input/input.h"
#include "game/player/drag_steering.h"

namespace sw {

float FingerGestures::getDistanceRatio() {
    // lastRatio_ is shared with dragTo(), so an empty range returns the ratio last found by
    // either.
    if (const auto r = dragDistanceRatio(distanceTraveled, minDistance, maxDistance)) lastRatio_ = *r;
    return lastRatio_;
}

void FingerGestures::onFrame() {
    if (!canvas) return;
    const Input* input = world().services().get<Input>();
    if (!input) return;
    // With touch supported the mouse is never read, even while no finger is down.
    if (input->touchSupported()) {
        if (input->touchCount() == 0) {
            release();
            return;
        }
        const Touch& touch = input->getTouch(0);
        switch (touch.phase) {
        case TouchPhase::Began:
            beginDrag(touch.position);
            return;
        case TouchPhase::Moved:
            dragTo(touch.position);
            return;
        case TouchPhase::Stationary:
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            // No position is read here, so listeners get the last stored values again and the ring
            // and knob stay as they are.
            onInputStart.raise(inputStartPos, inputCurrentPos, angle);
            return;
        }
        return;
    }
    // The press is tested before the hold, so the start point is set before dragTo() measures from
    // it.
    if (input->getMouseButtonDown(0))
        beginDrag(input->mousePosition());
    else if (input->getMouseButton(0))
        dragTo(input->mousePosition());
    else
        release();
}

void FingerGestures::beginDrag(Vec2 position) {
    inputStartPos = position;
    // Listeners get heading 0 at the press, while the angle field keeps its last value.
    onInputStart.raise(inputStartPos, inputStartPos, 0.0f);
    if (Image* ring = growBackGround.get()) ring->transform().setPosition({position.x, position.y, 0});
    // The knob starts under the finger too, not where the last drag left it, until the finger moves.
    if (Image* knob = courserImage.get()) knob->transform().setPosition({position.x, position.y, 0});
    setKnobVisible(true);
}

void FingerGestures::dragTo(Vec2 current) {
    inputCurrentPos = current;
    distanceTraveled = Vec2::distance(current, inputStartPos);
    // A drag of no length (or off the screen's numbers) keeps the heading it had.
    if (const auto heading = headingFromDrag(inputStartPos, current)) angle = *heading;
    onInputStart.raise(inputStartPos, inputCurrentPos, angle);

    Image* ring = growBackGround.get();
    if (!ring) return; // the knob's reach depends on the ring
    // With an empty range the ring keeps its last scale, and the knob below is placed by that
    // scale.
    if (const auto r = dragDistanceRatio(distanceTraveled, minDistance, maxDistance)) {
        lastRatio_ = *r;
        const float s = ringScaleForRatio(*r, minSize, maxSize);
        ring->transform().setLocalScale({s, s, 0});
    }
    // release() may have hidden the ring after an earlier drag.
    ring->setEnabled(true);
    if (Image* knob = courserImage.get()) {
        const Vec2 at = knobPosition(inputStartPos, current, ring->transform().localScale().x, maxDistance);
        knob->transform().setPosition({at.x, at.y, 0});
    }
}

void FingerGestures::release() {
    setKnobVisible(false);
    Image* ring = growBackGround.get();
    if (!ring) return;
    const float s =
        shrinkRingScale(ring->transform().localScale().x, minSize, shrinkSpeed, world().time().deltaTime());
    ring->transform().setLocalScale({s, s, 0});
    // At the default 0.1 a second, a ring of scale 2 takes 10 seconds to reach 1 and hide.
    if (ringAtRest(s, minSize)) ring->setEnabled(false);
}

void FingerGestures::setKnobVisible(bool visible) {
    if (Image* knob = courserImage.get()) knob->setEnabled(visible);
}

void FingerGestures::describe(TypeBuilder<FingerGestures>& t) {
    t.field("inputStartPos", &FingerGestures::inputStartPos)
        .field("inputCurrentPos", &FingerGestures::inputCurrentPos)
        .field("distanceTraveled", &FingerGestures::distanceTraveled)
        .field("angle", &FingerGestures::angle)
        .field("onInputStart", &FingerGestures::onInputStart)
        .field("showCourser", &FingerGestures::showCourser)
        .field("minSize", &FingerGestures::minSize)
        .field("maxSize", &FingerGestures::maxSize)
        .field("minDistance", &FingerGestures::minDistance)
        .field("maxDistance", &FingerGestures::maxDistance)
        .field("courserImage", &FingerGestures::courserImage)
        .field("growBackGround", &FingerGestures::growBackGround)
        .field("canvas", &FingerGestures::canvas)
        .field("shrinkSpeed", &FingerGestures::shrinkSpeed);
}

} // namespace sw
