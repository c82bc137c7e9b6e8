// On the player boat: on the first frame of the play scene, sails the boat chosen in the shop (its
// model under this object, its handling bonuses added to the controller) and plays the chosen
// music. A saved choice that no longer matches the catalogue falls back to the default boat with
// a warning, so the run always has a hull and a track.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "game/data/save_keys.h"

namespace sw {

template <class T>
class TypeBuilder;
class ShopElementsSO;
class PlayerBoatController;
struct BoatDetail;

class SelectAndPlayBoatAndMusic : public Component {
public:
    static void describe(TypeBuilder<SelectAndPlayBoatAndMusic>& t);

    ShopElementsSO* shopElementsSo = nullptr;
    // The controller on this object when left empty.
    Handle<PlayerBoatController> playerBoatController;

    void onLoaded() override;
    void onFirstFrame() override;

private:
    // The record for the saved choice under `saveKey`, else its fallback's.
    const BoatDetail* selected(const SaveKey<std::string>& saveKey, std::string_view what);
};

} // namespace sw
