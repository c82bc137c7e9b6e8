/*
 * Turns enumeration values into text by using each value as an index into a fixed array, so the
 * array order must match the enumerator order. All overloads end in the same lookUp(). The texts
 * are used in two ways: registerGameDataTypes() builds its tables from them, and senders such as
 * CoinSo pass them to the audio manager to pick a sound.
 */
#include "game/data/game_enums.h"

#include <array>

namespace sw {

namespace {

template <std::size_t N, class E>
std::string_view lookUp(const std::array<std::string_view, N>& names, E value) {
    // A negative value becomes a huge unsigned index, so the single comparison with N rejects
    // values off either end. The caller then gets an empty view, not an error.
    const auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : std::string_view();
}

} // namespace

std::string_view nameOf(SceneEnum value) {
    // The array is static and holds literals, so the returned views stay valid for the whole run.
    static constexpr std::array<std::string_view, 4> names = {"Initialization", "MainMenu", "DayMode",
                                                              "ShopUI"};
    return lookUp(names, value);
}

std::string_view nameOf(ItemTypes value) {
    static constexpr std::array<std::string_view, 2> names = {"Coin", "Shield"};
    return lookUp(names, value);
}

std::string_view nameOf(SpawnType value) {
    static constexpr std::array<std::string_view, 3> names = {"Boat", "Islands", "Bonus"};
    return lookUp(names, value);
}

std::string_view nameOf(GameAudiosSounds value) {
    // A text inserted without its enumerator shifts all the later ones, and those sounds would be
    // requested under the wrong name. The declared size must grow too: too many texts do not
    // compile, while too few leave empty names at the end.
    static constexpr std::array<std::string_view, 15> names = {"BoatEngine",
                                                               "SFX_coin",
                                                               "Soner",
                                                               "Reparing",
                                                               "CrashedWithIsland",
                                                               "Retro13FX",
                                                               "ChestOpenPlainSound",
                                                               "ButtonClickSound",
                                                               "CollectCoinSound",
                                                               "OnDeathSound",
                                                               "PlayButtonSound",
                                                               "ShieldDownSound",
                                                               "ShieldUpSound",
                                                               "BoatSelect",
                                                               "StartingEngineNoise"};
    return lookUp(names, value);
}

std::string_view nameOf(GameAudiosMusic value) {
    static constexpr std::array<std::string_view, 6> names = {"DefaultBGMusic", "BoatMusic1", "BoatMusic2",
                                                              "BoatMusic3",     "BoatMusic4", "BoatMusic5"};
    return lookUp(names, value);
}

} // namespace sw
