// The player's hit points ("PlayerHealth"): a durability with one revive per run.
#pragma once

#include "game/combat/durability_so.h"

namespace sw {

class HealthSo : public DurabilitySo {
public:
    static void describe(TypeBuilder<HealthSo>& t);

    float reviveCount = 0;    // revives used in this run
    float reviveCountMax = 1; // revives allowed per run
    Event<> onRevive;         // after a successful revive

    // While revives are left: count one, fill the value, raise onRevive and return true.
    bool revive();
    // revive() for designer-wired events, which cannot use its result.
    void tryRevive() { (void)revive(); }
    // The start of a run: no revive used, full value, both gates open (in this order).
    void resetHealth();
};

} // namespace sw
