// The game's small enumerations: scenes, consumable items, spawn categories, and the sound and
// music identifiers handed to the audio manager (which knows them by their names).
#pragma once

#include <string_view>

namespace sw {

// A scene is loaded by the name of its value.
enum class SceneEnum { Initialization = 0, MainMenu = 1, DayMode = 2, ShopUI = 3 };

enum class ItemTypes { Coin = 0, Shield = 1 };

enum class SpawnType { Boat = 0, Islands = 1, Bonus = 2 };

enum class GameAudiosSounds {
    BoatEngine = 0,
    SFX_coin = 1,
    Soner = 2,
    Reparing = 3,
    CrashedWithIsland = 4,
    Retro13FX = 5,
    ChestOpenPlainSound = 6,
    ButtonClickSound = 7,
    CollectCoinSound = 8,
    OnDeathSound = 9,
    PlayButtonSound = 10,
    ShieldDownSound = 11,
    ShieldUpSound = 12,
    BoatSelect = 13,
    StartingEngineNoise = 14,
};

enum class GameAudiosMusic {
    DefaultBGMusic = 0,
    BoatMusic1 = 1,
    BoatMusic2 = 2,
    BoatMusic3 = 3,
    BoatMusic4 = 4,
    BoatMusic5 = 5,
};

// The value's name, exactly as written above ("MainMenu", "SFX_coin"); empty for a value
// outside the enumeration.
std::string_view nameOf(SceneEnum value);
std::string_view nameOf(ItemTypes value);
std::string_view nameOf(SpawnType value);
std::string_view nameOf(GameAudiosSounds value);
std::string_view nameOf(GameAudiosMusic value);

} // namespace sw
