/*
 * Applies the two saved shop choices once, at the start of a run. Both go through the same lookup,
 * which returns a catalogue record or null, and each is handled on its own, so a missing boat does
 * not stop the music. The controller is settled on load, ahead of its use on the first frame.
 */
#include "game/player/select_and_play_boat_and_music.h"

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/data/game_enums.h"
#include "game/data/key_manager.h"
#include "game/data/shop_elements_so.h"
#include "game/player/player_boat_controller.h"
#include "game/save/saved.h"

namespace sw {

void SelectAndPlayBoatAndMusic::describe(TypeBuilder<SelectAndPlayBoatAndMusic>& t) {
    t.field("shopElementsSo", &SelectAndPlayBoatAndMusic::shopElementsSo)
        .field("playerBoatController", &SelectAndPlayBoatAndMusic::playerBoatController);
}

void SelectAndPlayBoatAndMusic::onLoaded() {
    if (!playerBoatController.get()) playerBoatController = gameObject().getComponent<PlayerBoatController>();
}

// Without a catalogue the result is null and nothing is logged. An unknown key is logged and the
// fallback key looked up instead; that lookup may fail too, so callers must test the result.
// `what` only words the warning.
const BoatDetail* SelectAndPlayBoatAndMusic::selected(const SaveKey<std::string>& saveKey,
                                                      std::string_view what) {
    if (!shopElementsSo) return nullptr;
    const std::string key = readSaved(world(), saveKey);
    const std::string& defaultKey = saveKey.fallback;
    if (const BoatDetail* found = shopElementsSo->getBoatTemplateByKey(key)) return found;
    world().log().warning("SelectAndPlayBoatAndMusic: the saved " + std::string(what) + " '" + key +
                          "' is not in the boat catalogue; sailing with '" + std::string(defaultKey) +
                          "' instead");
    return shopElementsSo->getBoatTemplateByKey(defaultKey);
}

void SelectAndPlayBoatAndMusic::onFirstFrame() {
    if (const BoatDetail* boat = selected(SaveKeys::BoatSelected, "boat")) {
        if (PlayerBoatController* c = playerBoatController.get()) {
            // The bonuses are added to the current values, not assigned, so running this twice
            // would count them twice. The controller's default fields are left alone.
            c->currentSpeed += boat->increasedSpeed;
            c->currentSpeedRecoverRate += boat->increasedSpeedRecoverRate;
            c->currentRotationSensitivity += boat->increasedRotationSpeed;
        }
        // Outside the controller test: the model appears under this object even when there is no
        // controller to improve.
        if (!boat->boatTemplate.empty()) world().instantiate(boat->boatTemplate.name, &transform());
    }
    // Music choices are records of the same catalogue type; only the track is read here, and any
    // handling bonuses in the record are ignored.
    if (const BoatDetail* music = selected(SaveKeys::MusicSelected, "music")) {
        if (auto* audio = world().services().get<AudioManager>()) {
            // Must precede playMusic, or it would silence the track just started.
            audio->stopAllMusic();
            audio->playMusic(nameOf(music->backgroundMusic));
        }
    }
}

} // namespace sw
