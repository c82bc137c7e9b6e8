// The game-over screen's score panel: the run's coins and distance.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace sw {

class ScoreSetter : public Component {
public:
    static void describe(TypeBuilder<ScoreSetter>& t);
    Handle<Text> coinText;
    Handle<Text> distanceText;
    void setScore(const std::string& coin, const std::string& distance);
};

} // namespace sw
