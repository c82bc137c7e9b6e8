// Seeds the World's random source from the day when a daily run's sea starts: placed first in the
// play scene, so everything the sea makes at random follows from the date.
#pragma once

#include "engine/core/component.h"

namespace sw {

class DailySeaSo;

class DailySeaSeed : public Component {
public:
    static void describe(TypeBuilder<DailySeaSeed>& t);
    DailySeaSo* dailySea = nullptr;
    void onCreate() override;
};

} // namespace sw
