// The tracked player boat, shared through one data asset: where it is (optionally blurred so that
// everything aiming at it aims a little off) and how far it has sailed this run.
//
// Nobody holds the boat itself: enemies, spawners, pickups and cameras read this asset, which
// SetTarget on the boat fills when the play scene starts.
#pragma once

#include <string>

#include "engine/core/data_asset.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

namespace sw {

class TargetSo : public DataAsset {
public:
    static void describe(TypeBuilder<TargetSo>& t);
    // Designer data, in the asset's field order.
    Vec3 previousPosition;
    // The tracked object; empty until SetTarget fills it and again once that object is destroyed.
    Handle<GameObject> tracked;
    // Radius of the random blur added to position(); 0 or less: no blur.
    float dizzy = 0;
    // World units travelled by the tracked object since the run started.
    float distance = 0;

    // The tracked position, plus a fresh blur offset on the sea plane at every read when dizzy
    // is above 0; the zero vector while nothing is tracked.
    Vec3 position();
    // The exact tracked transform (no blur); nullptr while nothing is tracked.
    Transform* transform() const;
    float traveledDistance() const { return distance; }
    // Adds the straight-line move since the last update to distance.
    void updateDistance();
    void resetDistance() { distance = 0; }
    // Units the tracked object has moved in all, as of this frame, jumps and changes of the
    // tracked object included. It never shrinks, so whatever was d units from the boat when this
    // read s is still at least d - (sailedSoFar() - s) away from it: far things sleep on it.
    // Read by every sleeper every frame: the frame's figure once made is read inline.
    double sailedSoFar() {
        return sailing_ && world().time().frameCount() == sailedFrame_ ? sailed_ : sailedAsOfNow();
    }

private:
    double sailedAsOfNow();
    double sailed_ = 0;
    Vec3 sailedFrom_;
    std::uint64_t sailedFrame_ = 0;
    bool sailing_ = false;
};

// The tracked position with a fresh random offset on the sea plane of up to `dizzy` units;
// the exact position when dizzy is 0 or less.
Vec3 blurredTargetPosition(Vec3 tracked, float dizzy, Random& random);

// A travelled distance for display: "1.50 km" above 1000 units, else "999.99 m" (two decimals).
std::string formatTraveledDistance(float distance);

} // namespace sw
