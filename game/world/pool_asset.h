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
    // ---- counters (shown in snapshots, never set from data)
    int total() const { return int(created_ - destroyed_ - lostFree_ - lostOut_); } // copies that exist now
    int freeCount() const { return int(free_.size()); }                             // held for reuse
    int outCount() const { return int(handedOut_ - givenBack_ - lostOut_); }        // handed out now
    int handedOut() const { return int(handedOut_); }                               // hand-outs so far
    int givenBack() const { return int(givenBack_); }                               // accepted so far
    int refusedGiveBacks() const { return int(refused_); } // give-backs of copies that were not out
    int created() const { return int(created_); }          // copies made so far
    // Copies made after the pool was warm: once its free stack has held as many copies as it keeps
    // (a give-back beyond that destroyed a copy), every new copy replaces one it threw away. A pool
    // sized for its load never gets there; growing to meet a rising load does not count.
    int createdAfterWarm() const { return int(createdAfterWarm_); }

    // Whether the underlying free stack exists (created by createPool or the first take).
    bool hasPool() const { return poolCreated_; }
    // True when `object` is a copy of this pool that is handed out right now.
    bool isOut(const GameObject& object) const;
    // The serial of the hand-out `object` is under now; 0 when it is not out.
    std::uint32_t handOutSerial(const GameObject& object) const;

    // A copy, active (nullptr with an error line when the template cannot be built).
    // (A free copy or a record exists only once the pool does.)
    GameObject* take() {
        if (!free_.empty())
            if (GameObject* copy = live(free_.back())) {
                free_.pop_back();
                handOut(*copy);
                return copy;
            }
        return takeSlow();
    }
    GameObject* take(Vec3 position, Quat rotation);
    // Gives a copy back (see the rules above). Returns false when refused.
    bool giveBack(GameObject& object) {
        const ObjectId id = object.id();
        if (id.index < records_.size() && int(free_.size()) < *maxFree_) {
            Record& r = records_[id.index];
            if (r.generation == id.generation && r.serial != 0) {
                r.serial = 0;
                ++givenBack_;
                object.setActive(false);
                free_.push_back({&object, id});
                return true;
            }
        }
        return giveBackSlow(object);
    }
    // Gives the copy back after `seconds` of scaled time if it is still out under this hand-out.
    void autoRelease(GameObject& object, float seconds);
    // A fresh free stack; the old free copies are destroyed.
    void createPool();
    // Destroys every free copy; the pool stays usable.
    void dispose();

    // The room the free stack starts with (the designer's default capacity).
    int initialCapacity() const { return *initialCapacity_; }

    void onEnable() override;

protected:
    // The family's fields for the most free copies kept and the initial room of the free stack.
    PoolAsset(const int& maxFree, const int& initialCapacity)
        : maxFree_(&maxFree), initialCapacity_(&initialCapacity) {}
    // Makes one copy (called by take when no free copy exists); nullptr when it cannot.
    virtual GameObject* makeCopy() = 0;

private:
    struct Record {
        std::uint32_t generation = 0; // of the copy's object id; 0: no copy in this slot
        std::uint32_t serial = 0;     // current hand-out; 0 while free
    };
    void handOut(GameObject& copy) {
        // The hand-out count doubles as the serial; 0 is skipped when it wraps.
        if (++handedOut_ == 0) ++handedOut_;
        records_[copy.id().index].serial = handedOut_;
        copy.setActive(true);
    }
    GameObject* takeSlow();
    bool giveBackSlow(GameObject& object);
    Record* recordOf(const GameObject& object);
    const Record* recordOf(const GameObject& object) const;
    void destroyCopy(GameObject& object);
    // After a scene change: forget copies that were destroyed with it.
    void dropDeadCopies();
    void onSceneChanged(std::string previous, std::string next);

    const int* maxFree_;
    const int* initialCapacity_;
    bool poolCreated_ = false;
    std::uint32_t handedOut_ = 0, givenBack_ = 0, refused_ = 0, created_ = 0, createdAfterWarm_ = 0;
    std::uint32_t destroyed_ = 0; // by the pool itself
    bool warm_ = false;           // a give-back found the free stack full
    std::uint32_t lostFree_ = 0;  // free copies found destroyed with their scene
    std::uint32_t lostOut_ = 0;   // copies destroyed with their scene while out
    // A weak handle to a free copy, checked against the World's object table.
    struct FreeCopy {
        GameObject* object;
        ObjectId id;
    };
    GameObject* live(const FreeCopy& c) const { return table_->alive(c.id) ? c.object : nullptr; }
    const ObjectTable* table_ = nullptr;
    std::vector<FreeCopy> free_;
    std::vector<Record> records_; // indexed by the copies' object slot index
};

template <class T>
class TypeBuilder;

// The counters every pool asset shows in snapshots, for the families' describe().
template <class T>
void describePoolCounters(TypeBuilder<T>& t) {
    t.readOnly("total", &PoolAsset::total)
        .readOnly("free", &PoolAsset::freeCount)
        .readOnly("out", &PoolAsset::outCount)
        .readOnly("handedOut", &PoolAsset::handedOut)
        .readOnly("givenBack", &PoolAsset::givenBack)
        .readOnly("refusedGiveBacks", &PoolAsset::refusedGiveBacks)
        .readOnly("created", &PoolAsset::created)
        .readOnly("createdAfterWarm", &PoolAsset::createdAfterWarm);
}

} // namespace sw
