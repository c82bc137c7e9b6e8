// The boat catalogue: every boat the player can own, in shop order, with its model, pictures, music
// track, prices and handling bonuses. Read-only at run time; looked up by the boat's key text.
//
// Loading checks the designer data once: every price is a whole number of coins from 0 up (a
// negative price would pay the player), and the list holds "Boat_1", the boat the save keys
// default to. A bad file is a load error naming the file, the entry and the field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/data/registry.h"
#include "game/data/game_enums.h"
#include "game/data/key_manager.h"

namespace sw {

struct BoatDetail {
    static void describe(TypeBuilder<BoatDetail>& t);

    KeyManager::BoatKey boatKey = KeyManager::BoatKey::Boat_1;
    std::string name;
    // Model placed under the player boat when a run starts.
    TemplateRef boatTemplate;
    // Art library sprite names: the name plate above the carousel, the boat's cell picture and the
    // shop background while the boat is on show.
    std::string boatNameSprite;
    std::string boatSprite;
    std::string boatBGSprite;
    GameAudiosMusic backgroundMusic = GameAudiosMusic::DefaultBGMusic;
    // Coins for the boat, its music, and both together.
    std::int32_t boatPrice = 0;
    std::int32_t musicPrice = 0;
    std::int32_t bundlePrice = 0;
    // Added to the player boat's base speed, turning sensitivity and speed recovery rate.
    float increasedSpeed = 0;
    float increasedRotationSpeed = 0;
    float increasedSpeedRecoverRate = 0;

    // The key's name as text, e.g. "Boat_3": the stem of the boat's save keys.
    std::string_view getBoatKey() const { return KeyManager::key(boatKey); }
};

class ShopElementsSO : public DataAsset {
public:
    static void describe(TypeBuilder<ShopElementsSO>& t);

    // In carousel order; the shop opens on the first entry.
    std::vector<BoatDetail> boatDetailList;
    // What the prices are balanced against (for designers; the game does not read it).
    std::string designNote;

    const std::vector<BoatDetail>& BoatDetailList() const { return boatDetailList; }
    // nullptr when the index is outside the list.
    const BoatDetail* getBoatDetailByIndex(int index) const;
    // The whole record of the first entry whose key text equals `key` exactly (case-sensitive);
    // nullptr when none does.
    const BoatDetail* getBoatTemplateByKey(std::string_view key) const;
    // The music of the first entry with that key; none when no entry matches.
    std::optional<GameAudiosMusic> getBackgroundMusicByKey(std::string_view key) const;
};

// Reading the list checks the prices and the default entry (see the top of this file).
template <>
struct Codec<std::vector<BoatDetail>, void> {
    static bool read(const DataValue& v, std::vector<BoatDetail>& out, ReadContext& ctx);
    static DataValue write(const std::vector<BoatDetail>& list, WriteContext& ctx);
};

} // namespace sw
