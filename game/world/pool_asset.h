// What every pool data asset shares: a last-in-first-out stack of free copies, a record of which
// copies are handed out (each hand-out numbered with a serial), timed give-backs and the counters
// that snapshots show. The two families (ScriptAblePool for plain objects, ScriptablePools<T> for
// typed components) differ only in how a copy is made, where it goes and how many free ones stay.
//
// The rules, for every pool:
//   - take(): the most recently given back free copy that still exists, else a new copy (the only
//     place copies are made); the copy is activated and gets a new hand-out serial.
//   - giveBack(copy): accepted only for a copy this pool has handed out and not yet taken back. A
//     second give-back of the same hand-out, or of an object the pool never handed out, is refused:
//     a warning and the refusedGiveBacks counter, and nothing else happens to the object.
//     An accepted copy is deactivated, then kept while fewer than the maximum are free, else
//     destroyed.
//   - autoRelease(copy, seconds): after that much scaled game time (checked once a frame, standing
//     still while the time scale is 0) the copy is given back, but only if it is still out under
//     the same hand-out: a copy given back earlier, or given back and handed out again, is left
//     alone, quietly. A copy destroyed meanwhile is left alone too.
//   - Free copies are weak handles: copies destroyed with their scene are dropped, never handed out.
//   - createPool() starts a fresh free stack and destroys the old free copies; copies out at that
//     moment stay out and can still be given back. dispose() destroys the free copies only.
//
// The pool assets of the play scene (assets/data/NAME.json), one per spawned kind:
//   ScriptAblePool (spawner pools, copies placed by their spawner)
//     EnemyBoatPool, BigBoatPool, SubmarinePool, ArrowTowerPool,
//     IslandPool, CoinIslandPool, DragonIslandPool, HealingIslandPool, ShieldIslandPool,
//     WindIslandPool, AutumnIslandPool
//   ScriptAblePoolParent (copies placed at a transform, under the pool's parent when one is set)
//     ExplosionPool (explosion effects), TorpedoPool, CannonBallPool (arrow tower balls),
//     CannonSmokePool (muzzle smoke), CoinPopupPool (coins flying to the boat), IndicatorPool
//   ConsumeAbleItemPool (typed pool of pickups)
//     CoinPool (coin pickups), ShieldPool (shield pickups)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace sw {

class PoolAsset : public DataAsset {
public:
    // ---- counters (read-only; written to snapshots)
    int total = 0;            // copies of this pool that exist now (free + out)
    int free = 0;             // free copies held for reuse
    int out = 0;              // copies handed out and not given back
    int handedOut = 0;        // hand-outs so far
    int givenBack = 0;        // accepted give-backs so far
    int refusedGiveBacks = 0; // give-backs of copies that were not out
    int created = 0;          // copies made so far
    // Copies made after the pool's first accepted give-back: from then on a pool sized for its
    // load reuses copies, so a rising count means copies are being made during play.
    int createdAfterWarm = 0;

    // Whether the underlying free stack exists (created by createPool or the first take).
    bool hasPool() const { return poolCreated_; }
    // True when `object` is a copy of this pool that is handed out right now.
    bool isOut(const GameObject& object) const;
    // The serial of the hand-out `object` is under now; 0 when it is not out.
    std::uint32_t handOutSerial(const GameObject& object) const;

    // A copy, active (nullptr with an error line when the template cannot be built).
    GameObject* take();
    GameObject* take(Vec3 position, Quat rotation);
    // Gives a copy back (see the rules above). Returns false when refused.
    bool giveBack(GameObject& object);
    // Gives the copy back after `seconds` of scaled time if it is still out under this hand-out.
    void autoRelease(GameObject& object, float seconds);
    // A fresh free stack; the old free copies are destroyed.
    void createPool();
    // Destroys every free copy; the pool stays usable.
    void dispose();

    void onEnable() override;

protected:
    // Makes one copy (called by take when no free copy exists); nullptr when it cannot.
    virtual GameObject* makeCopy() = 0;
    // Most free copies kept.
    virtual int maxFree() const = 0;
    // Initial room of the free stack.
    virtual int initialCapacity() const = 0;

private:
    struct Record {
        std::uint32_t generation = 0; // of the copy's object id; 0: no copy in this slot
        std::uint32_t serial = 0;     // current hand-out; 0 while free
    };
    Record* recordOf(const GameObject& object);
    const Record* recordOf(const GameObject& object) const;
    void destroyCopy(GameObject& object);
    // After a scene change: forget copies that were destroyed with it.
    void dropDeadCopies();
    void onSceneChanged(std::string previous, std::string next);

    bool poolCreated_ = false;
    bool warm_ = false;
    std::uint32_t nextSerial_ = 0;
    std::vector<Handle<GameObject>> free_;
    std::vector<Record> records_; // indexed by the copies' object slot index
};

template <class T>
class TypeBuilder;

// The counters every pool asset shows in snapshots, for the families' describe().
template <class T>
void describePoolCounters(TypeBuilder<T>& t) {
    t.field("total", &PoolAsset::total)
        .field("free", &PoolAsset::free)
        .field("out", &PoolAsset::out)
        .field("handedOut", &PoolAsset::handedOut)
        .field("givenBack", &PoolAsset::givenBack)
        .field("refusedGiveBacks", &PoolAsset::refusedGiveBacks)
        .field("created", &PoolAsset::created)
        .field("createdAfterWarm", &PoolAsset::createdAfterWarm);
}

} // namespace sw
