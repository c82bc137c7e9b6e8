// Pool assets: reuse order, creation and destruction at the edges, checked give-backs, timed
// give-backs, and surviving scene changes with weak handles.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/world/consume_able_item_pool.h"
#include "game/world/script_able_pool.h"
#include "tests/game/world/pool_world.h"
#include "tests/support/expect_near.h"

namespace sw {
namespace {

using test::PoolWorld;

// Copies a and b are built, given back in that order and taken again as b, a. That makes two
// built, four handed out and two given back, so 4 - 2 = 2 are still out.
TEST(Pools, FirstGetMakesThePoolAndOneCopyThenReusesTheLastGivenBack) {
    PoolWorld w;
    auto& pool = w.pool("CratePool");
    // Looking up the asset makes no pool yet; the first get or release does.
    EXPECT_FALSE(pool.hasPool());
    GameObject* a = pool.get();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(pool.hasPool());
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(w.source.built, 1);
    GameObject* b = pool.get();
    pool.release(*a);
    pool.release(*b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool.get(), b) << "last in, first out";
    EXPECT_EQ(pool.get(), a);
    EXPECT_EQ(w.source.built, 2) << "copies are made only when none is free";
    EXPECT_EQ(pool.created(), 2);
    EXPECT_EQ(pool.handedOut(), 4);
    EXPECT_EQ(pool.givenBack(), 2);
    EXPECT_EQ(pool.outCount(), 2);
    EXPECT_EQ(pool.total(), 2);
    // Copies made because the pool has not yet held enough do not count here; the next test shows
    // what does.
    EXPECT_EQ(pool.createdAfterWarm(), 0);
}

// With a maximum of 16, the first sixteen releases fill the free list and the seventeenth finds it
// full.
TEST(Pools, GivingBackBeyondTheMaximumDestroysTheLastOneGivenBack) {
    PoolWorld w;
    auto& pool = w.pool("CratePool", 16);
    // Weak handles, because one copy dies below and a raw pointer to it could not be asked whether
    // it is alive.
    std::vector<Handle<GameObject>> copies;
    for (int i = 0; i < 17; ++i)
        copies.emplace_back(pool.get());
    for (const auto& c : copies)
        pool.release(*c);
    // Destruction takes effect with the frame, so the handles are read only after a step.
    w.frame();
    EXPECT_EQ(pool.freeCount(), 16);
    EXPECT_EQ(pool.total(), 16);
    EXPECT_TRUE(copies.front());
    EXPECT_FALSE(copies.back()) << "the 17th given back is destroyed";
    EXPECT_EQ(pool.createdAfterWarm(), 0);
    // Sixteen of these come from the free list; the seventeenth has to be built and is the first
    // to count as made after warm-up.
    for (int i = 0; i < 17; ++i)
        pool.get();
    EXPECT_EQ(pool.createdAfterWarm(), 1) << "the copy made again replaces the one thrown away";
}

// If the second release were accepted, the same pointer would lie in the free list twice and the
// two gets below would return one object to two users.
TEST(Pools, ASecondGiveBackIsRefusedSoACopyIsNeverHandedOutTwice) {
    PoolWorld w;
    auto& pool = w.pool("CratePool");
    GameObject* torpedo = pool.get();
    pool.release(*torpedo); // its explosion
    pool.release(*torpedo); // its timer, later
    EXPECT_EQ(pool.refusedGiveBacks(), 1);
    EXPECT_EQ(pool.freeCount(), 1);
    EXPECT_TRUE(w.world.log().contains("CratePool: 'Crate' was given back but is not handed out"));
    // One copy is free, so the first get reuses it and the second builds another.
    GameObject* first = pool.get();
    GameObject* second = pool.get();
    EXPECT_NE(first, second);
    // An object the pool never handed out is refused as well, and left as it is.
    GameObject& stranger = w.world.createObject("Stranger");
    pool.release(stranger);
    EXPECT_EQ(pool.refusedGiveBacks(), 2);
    // A refused object is not switched off, so a wrong release can't hide something the pool does
    // not own.
    EXPECT_TRUE(stranger.activeSelf());
}

// Every case sets a 2 second timer, acts after 1 second and looks at 2.1 seconds (60 + 66 frames),
// just past the due time.
TEST(Pools, ATimedGiveBackEndsOnlyItsOwnHandOutAndWaitsInGameTime) {
    struct Case {
        const char* what;
        int action; // 0 none, 1 given back early, 2 given back and handed out again, 3 destroyed
        bool expectOutAfter;
    };
    const Case cases[] = {{"still out: given back when due", 0, false},
                          {"given back early: the timer leaves it alone", 1, false},
                          {"handed out again: the new hand-out is kept", 2, true},
                          {"destroyed meanwhile: nothing happens", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PoolWorld w;
        auto& pool = w.pool("CratePool");
        GameObject* copy = pool.get();
        // Taken while the copy lives, so that the destroyed case can be told from the others at
        // the end.
        Handle<GameObject> handle(copy);
        pool.autoRelease(*copy, 2.0f);
        w.run(1.0f);
        if (c.action == 1) pool.release(*copy);
        if (c.action == 2) {
            pool.release(*copy);
            // The same object must come back, or the case would prove nothing: the timer has to
            // tell two hand-outs of one pointer apart, which the address alone can't do.
            ASSERT_EQ(pool.get(), copy);
        }
        if (c.action == 3) w.world.destroy(*copy);
        w.run(1.1f);
        // The handle is tested first, so isOut is not called on a destroyed copy.
        EXPECT_EQ(handle && pool.isOut(*handle), c.expectOutAfter);
        // A timer whose hand-out has already ended must drop out silently and not count as a bad
        // release.
        EXPECT_EQ(pool.refusedGiveBacks(), 0);
    }
}

TEST(Pools, ATimedGiveBackStandsStillWhileTheGameIsPaused) {
    PoolWorld w;
    auto& pool = w.pool("CratePool");
    GameObject* copy = pool.get();
    pool.autoRelease(*copy, 1.0f);
    w.run(0.5f);
    w.world.time().setTimeScale(0);
    w.run(5.0f);
    EXPECT_TRUE(pool.isOut(*copy));
    w.world.time().setTimeScale(1);
    w.run(0.6f);
    EXPECT_FALSE(pool.isOut(*copy));
}

// Both calls empty the free list but keep the record of what is handed out. Were that record lost,
// the later release of the copy still out would be refused.
TEST(Pools, DisposeAndRecreateDestroyFreeCopiesWhileCopiesOutCanStillComeBack) {
    for (bool recreate : {false, true}) {
        SCOPED_TRACE(recreate ? "createPool" : "dispose");
        PoolWorld w;
        auto& pool = w.pool("CratePool");
        GameObject* out = pool.get();
        // This copy is destroyed below, so it is held by a handle; the one still out lives on and
        // can stay a plain pointer.
        Handle<GameObject> spare(pool.get());
        pool.release(*spare);
        recreate ? pool.createPool() : pool.dispose();
        w.frame();
        EXPECT_FALSE(spare) << "the free copy is destroyed";
        EXPECT_EQ(pool.freeCount(), 0);
        pool.release(*out);
        EXPECT_EQ(pool.freeCount(), 1);
        EXPECT_EQ(pool.refusedGiveBacks(), 0);
        // The copy that came back is the only free one, so it must be the one handed out.
        EXPECT_EQ(pool.get(), out);
    }
}

// The scene takes both the free copy and the one still out, and the pool asset outlives them. All
// its counts must fall to zero, or the next get could return a dangling pointer.
TEST(Pools, CopiesDestroyedWithTheirSceneAreNeverHandedOut) {
    PoolWorld w;
    auto& pool = w.pool("CratePool");
    GameObject* a = pool.get();
    pool.get(); // still out when the scene goes
    pool.release(*a);
    w.world.loadSceneNow("Harbour");
    EXPECT_EQ(pool.freeCount(), 0);
    EXPECT_EQ(pool.outCount(), 0);
    EXPECT_EQ(pool.total(), 0);
    GameObject* fresh = pool.get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->alive());
    // Two copies from before the scene change and the fresh one.
    EXPECT_EQ(w.source.built, 3);
}

// A release may come before any get. The pool is made first and then refuses the object, because
// it never handed it out.
TEST(Pools, GiveBackBeforeAnyPoolMakesThePool) {
    PoolWorld w;
    auto& pool = w.pool("CratePool");
    GameObject& stray = w.world.createObject("Stray");
    pool.release(stray);
    EXPECT_TRUE(pool.hasPool());
    EXPECT_EQ(pool.refusedGiveBacks(), 1);
}

// The parent is optional and may die before the pool, so the same call is tried with no parent,
// with a live one and with a destroyed one.
TEST(Pools, ParentedPoolPlacesCopiesAtATransformAndUnderItsParentWhileThatLives) {
    PoolWorld w;
    auto& pool = w.pool<ScriptAblePoolParent>("SmokePool");
    GameObject& muzzle = w.world.createObject("Muzzle");
    muzzle.transform().setPosition({3, 1, 4});
    muzzle.transform().setEulerAngles({0, 90, 0});

    GameObject* loose = pool.get(muzzle.transform());
    EXPECT_EQ(loose->transform().parent(), nullptr);
    test::expectNear(loose->transform().position(), {3, 1, 4});

    GameObject& cannon = w.world.createObject("Cannon");
    cannon.transform().setPosition({10, 0, 0});
    pool.setParent(&cannon.transform());
    GameObject* held = pool.get(muzzle.transform());
    EXPECT_EQ(held->transform().parent(), &cannon.transform());
    // The place is in world space: under a parent at x = 10 the copy still stands at x = 3, not at
    // 13.
    test::expectNear(held->transform().position(), {3, 1, 4});

    w.world.destroy(cannon);
    // The parent is gone only after the step, so the handle is read after it.
    w.frame();
    EXPECT_EQ(pool.parentTransform(), nullptr) << "a weak handle: the parent went with its object";
    EXPECT_EQ(pool.get(muzzle.transform())->transform().parent(), nullptr);
}

// Capacity 5 decides the rule: it gives 10, where rounding to a power of two would give 8 or 16.
// Capacity 8 fits either reading.
TEST(Pools, MaximumFromDefaultCapacityIsTwiceIt) {
    for (auto [capacity, expected] : {std::pair{8, 16}, std::pair{5, 10}}) {
        PoolWorld w;
        auto& pool = w.pool("CratePool");
        pool.defaultCapacity = capacity;
        pool.setMaxCapacityAsNextInPowerOfTwoFromDefaultCapacity();
        EXPECT_EQ(pool.maxSize, expected);
        EXPECT_TRUE(w.world.log().contains("CratePool maxSize: " + std::to_string(expected)));
    }
}

// Copies hang under a holder object named after the pool. The holder belongs to the scene and dies
// with it, so the pool has to make a new one when it is next used.
TEST(Pools, TypedPoolMakesCopiesUnderAHolderThatAnewSceneReplaces) {
    PoolWorld w;
    auto& pool = w.pool<ScriptablePools<test::Counter>>("CounterPool");
    test::Counter* first = pool.get({1, 0, 2}, Vec3{0, 45, 0});
    ASSERT_NE(first, nullptr);
    Transform* holder = first->transform().parent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->gameObject().name(), "CounterPool");
    test::expectNear(first->transform().position(), {1, 0, 2});
    pool.returnCopy(*first);
    EXPECT_FALSE(first->gameObject().activeSelf());

    GameObject& keeper = w.world.createObject("Keeper");
    // The root becomes the parent of the holder, not of the copies themselves.
    pool.setRoot(&keeper.transform());
    EXPECT_EQ(pool.parentTransform().parent(), &keeper.transform());

    w.world.loadSceneNow("Harbour");
    EXPECT_EQ(pool.freeCount(), 0);
    test::Counter* next = pool.get();
    ASSERT_NE(next, nullptr);
    // The old holder is destroyed by now; its address is only compared, not followed.
    EXPECT_NE(next->transform().parent(), holder);
    EXPECT_EQ(next->transform().parent()->gameObject().name(), "CounterPool");
}

// The third argument is the lifetime in seconds. 1.1 seconds are run for a lifetime of 1, and the
// copy is given back, not destroyed, so it can still be asked about.
TEST(Pools, TypedPoolTimeToLiveGivesTheCopyBack) {
    PoolWorld w;
    auto& pool = w.pool<ScriptablePools<test::Counter>>("CounterPool");
    test::Counter* c = pool.get({0, 0, 0}, Vec3{0, 0, 0}, 1.0f);
    w.run(1.1f);
    EXPECT_FALSE(pool.isOut(c->gameObject()));
    EXPECT_EQ(pool.givenBack(), 1);
}

} // namespace
} // namespace sw
