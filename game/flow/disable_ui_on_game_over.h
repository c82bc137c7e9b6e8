// Hides the in-run interface while the player is dead: the listed objects go inactive on the
// health's zero event and come back on its revive event (and whenever this component is enabled).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace sw {

class HealthSo;

class DisableUIOnGameOver : public Component {
public:
    static void describe(TypeBuilder<DisableUIOnGameOver>& t);
    HealthSo* health = nullptr;
    std::vector<Handle<GameObject>> gameObjectsToDisable;

    void onEnable() override;
    void disableUI();
    void enableUI();
};

} // namespace sw
