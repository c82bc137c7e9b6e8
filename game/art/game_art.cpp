/*
 * Builds the table of the game's meshes and sprites, pairing each name with a recipe that makes
 * the asset. Building the table draws nothing: the recipes are stored functions, run by whoever
 * reads the catalogue. The name functions at the top are used both here and by code that looks
 * assets up, so a key such as "Boat_1" leads to the same entry from either side. gameArt() builds
 * the table on its first call and hands out that one instance afterwards.
 */
#include <functional>
#include <string>

#include "engine/render/art/canvas.h"
#include "game/art/game_art.h"
#include "game/art/meshes.h"
#include "game/art/palette.h"
#include "game/art/sprites.h"

namespace sw {
namespace art {

// The key is appended as it stands, so "Boat_1" gives "boat/Boat_1". A key outside those used in
// buildCatalogue() yields a name with no entry; nothing is checked here.
std::string boatMeshName(std::string_view boatKey) {
    return "boat/" + std::string(boatKey);
}
std::string boatPictureName(std::string_view boatKey) {
    return "boat_picture/" + std::string(boatKey);
}
std::string boatNamePlateName(std::string_view boatKey) {
    return "boat_name/" + std::string(boatKey);
}
std::string shopBackgroundName(std::string_view boatKey) {
    return "shop_bg/" + std::string(boatKey);
}
std::string steeringWheelName(std::string_view steeringKey) {
    return "wheel/" + std::string(steeringKey);
}
std::string steeringNamePlateName(std::string_view steeringKey) {
    return "wheel_name/" + std::string(steeringKey);
}
std::string captainName(bool boy, std::string_view expression) {
    return std::string(boy ? "captain/boy/" : "captain/girl/") + std::string(expression);
}

namespace {

ArtCatalogue buildCatalogue() {
    ArtCatalogue c;
    // The recipe takes the name as an argument instead of keeping its own copy, so whoever runs it
    // has to pass one in.
    auto mesh = [&c](std::string name, std::function<MeshData(std::string)> make) {
        c.meshes.push_back({std::move(name), std::move(make)});
    };
    // Sprites that pass no border get an all-zero one. Both helpers refer to the local catalogue
    // and are used only while it is being built; the recipes themselves must not capture it.
    auto sprite = [&c](std::string name, int w, int h, std::function<void(Canvas&)> draw, Vec4 border = {}) {
        c.sprites.push_back({std::move(name), w, h, std::move(draw), border});
    };
    // Keys count from 1 and the drawing index from 0: "Boat_1" is made by playerBoatMesh(0). The
    // index is captured by value because the recipe runs after the loop has ended.
    for (int i = 0; i < 5; ++i) {
        const std::string key = "Boat_" + std::to_string(i + 1);
        mesh(boatMeshName(key), [i](std::string n) { return playerBoatMesh(i, std::move(n)); });
    }
    // These functions already take a name and return a mesh, so they are stored without a wrapper.
    mesh("enemy/small_boat", smallEnemyBoatMesh);
    mesh("enemy/big_boat", bigBoatMesh);
    mesh("enemy/submarine", submarineMesh);
    mesh("enemy/torpedo", torpedoMesh);
    mesh("tower/body", towerMesh);
    mesh("tower/cannon_base", cannonBaseMesh);
    mesh("tower/cannon_barrel", cannonBarrelMesh);
    mesh("cannon_ball", cannonBallMesh);
    mesh("pickup/coin", coinMesh);
    mesh("pickup/shield", shieldMesh);
    const std::pair<const char*, IslandKind> islands[] = {
        {"island/plain", IslandKind::Plain},   {"island/coin", IslandKind::Coin},
        {"island/dragon", IslandKind::Dragon}, {"island/healing", IslandKind::Healing},
        {"island/shield", IslandKind::Shield}, {"island/wind", IslandKind::Wind},
        {"island/autumn", IslandKind::Autumn}};
    for (const auto& [name, kind] : islands) {
        // The kind is copied into a named capture because C++17 does not let a lambda capture a
        // structured binding directly. The loops over effects, heart rows and button colours do
        // the same.
        mesh(name, [k = kind](std::string n) { return islandMesh(k, std::move(n)); });
    }
    mesh("island/wind_blades", windmillBladesMesh);
    mesh("sea/tile", seaTileMesh);
    mesh("marker/ring", markerRingMesh);
    mesh("marker/arrow", markerArrowMesh);
    const std::pair<const char*, EffectShape> effects[] = {{"fx/explosion", EffectShape::Explosion},
                                                           {"fx/smoke", EffectShape::Smoke},
                                                           {"fx/splash", EffectShape::Splash},
                                                           {"fx/debris", EffectShape::Debris},
                                                           {"fx/speed_line", EffectShape::SpeedLine}};
    for (const auto& [name, shape] : effects) {
        mesh(name, [s = shape](std::string n) { return effectMesh(s, std::move(n)); });
    }

    sprite("heart/full", 128, 128, [](Canvas& cv) { drawHeart(cv, true); });
    sprite("heart/empty", 128, 128, [](Canvas& cv) { drawHeart(cv, false); });
    const std::pair<const char*, HeartRowLook> heartRows[] = {{"heart/bar", HeartRowLook::Full},
                                                              {"heart/bar_shield", HeartRowLook::Shielded},
                                                              {"heart/bar_trail", HeartRowLook::Trail},
                                                              {"heart/bar_empty", HeartRowLook::Empty}};
    for (const auto& [name, look] : heartRows) {
        // Five hearts in 640x128 leave each a 128x128 square, the size of the single heart
        // sprites. The four looks share one size, so one row can be laid exactly over another.
        sprite(name, 640, 128, [l = look](Canvas& cv) { drawHeartRow(cv, 5, l); });
    }
    sprite("star/full", 128, 128, [](Canvas& cv) { drawStar(cv, true); });
    sprite("star/empty", 128, 128, [](Canvas& cv) { drawStar(cv, false); });
    sprite("coin", 128, 128, drawCoin);
    sprite("arrow/offscreen", 128, 128, drawOffscreenArrow);
    for (int i = 0; i < 5; ++i) {
        const std::string steering = "Steering_" + std::to_string(i + 1);
        sprite(steeringWheelName(steering), 256, 256, [i](Canvas& cv) { drawSteeringWheel(cv, i); });
        sprite(
            steeringNamePlateName(steering), 256, 64,
            [i](Canvas& cv) { drawNamePlate(cv, 5 + i, kWheelTitles[i]); }, Vec4{40, 0, 40, 0});
    }
    for (int i = 0; i < 5; ++i) {
        const std::string key = "Boat_" + std::to_string(i + 1);
        sprite(boatPictureName(key), 256, 256, [i](Canvas& cv) { drawBoatPicture(cv, i); });
        sprite(
            boatNamePlateName(key), 256, 64, [i](Canvas& cv) { drawNamePlate(cv, i, kBoatTitles[i]); },
            Vec4{40, 0, 40, 0});
        sprite(shopBackgroundName(key), 288, 512, [i](Canvas& cv) { drawShopBackground(cv, i); });
    }
    // Two captains with nine expressions each make 18 sprites. The index e picks both the name and
    // the drawing, so the order of kExpressionNames has to match what drawCaptain() expects.
    for (bool boy : {true, false}) {
        for (int e = 0; e < 9; ++e) {
            sprite(captainName(boy, kExpressionNames[e]), 256, 256,
                   [boy, e](Canvas& cv) { drawCaptain(cv, boy, e); });
        }
    }
    const std::pair<const char*, Color> buttons[] = {
        {"button/blue", palette::blue},     {"button/green", palette::green},
        {"button/red", palette::red},       {"button/yellow", palette::yellow},
        {"button/orange", palette::orange}, {"button/purple", palette::purple},
        {"button/grey", palette::grey}};
    for (const auto& [name, color] : buttons) {
        // The border takes 28 from each side, leaving 136x40 of the 192x96 sprite in the middle.
        sprite(
            name, 192, 96, [col = color](Canvas& cv) { drawButton(cv, col); }, Vec4{28, 28, 28, 28});
    }
    // A plate with an empty title, drawn with the same number and the same size as the first
    // boat's plate.
    sprite(
        "plate/blank", 256, 64, [](Canvas& cv) { drawNamePlate(cv, 0, {}); }, Vec4{40, 0, 40, 0});
    sprite(
        "panel/light", 128, 128, [](Canvas& cv) { drawPanel(cv, false); }, Vec4{20, 20, 20, 20});
    sprite(
        "panel/dark", 128, 128, [](Canvas& cv) { drawPanel(cv, true); }, Vec4{20, 20, 20, 20});
    sprite(
        "switch/track_on", 128, 64, [](Canvas& cv) { drawSwitchTrack(cv, true); }, Vec4{32, 0, 32, 0});
    sprite(
        "switch/track_off", 128, 64, [](Canvas& cv) { drawSwitchTrack(cv, false); }, Vec4{32, 0, 32, 0});
    sprite("switch/knob", 64, 64, drawSwitchKnob);
    for (const char* icon :
         {"music", "sound", "vibration", "settings", "shop", "play", "close", "ad", "shield", "coin_pack",
          "home", "lock", "check", "left", "right", "pause", "finger"}) {
        // The capture holds just a pointer. It stays valid because the names are string literals,
        // which live as long as the program; a name built at run time would have to be captured as
        // a std::string.
        sprite(std::string("icon/") + icon, 128, 128, [icon](Canvas& cv) { drawIcon(cv, icon); });
    }
    sprite("joystick/ring", 256, 256, drawJoystickRing);
    sprite("joystick/knob", 128, 128, drawJoystickKnob);
    sprite("particle/sparkle", 64, 64, drawSparkle);
    // Back and fill share size and border, so a fill laid over its back lines up with it.
    sprite(
        "bar/back", 256, 32, [](Canvas& cv) { drawBar(cv, false); }, Vec4{16, 0, 16, 0});
    sprite(
        "bar/fill", 256, 32, [](Canvas& cv) { drawBar(cv, true); }, Vec4{16, 0, 16, 0});
    sprite("marker/direction", 128, 128, drawDirectionMarker);
    sprite("fx/foam", 64, 32, drawFoamBand);
    sprite("fx/shore", 128, 16, drawShoreBand);
    sprite("fx/soft_disc", 64, 64, drawSoftDisc);
    sprite("fx/light", 64, 64, drawLightGlow);
    return c;
}

} // namespace
} // namespace art

// The recipes never change after start-up; one immutable table serves every library.
const ArtCatalogue& gameArt() {
    // Built on the first call and, by the rules for local statics, just once even if several
    // threads arrive together. The reference stays good until the program's statics are destroyed.
    static const ArtCatalogue instance = art::buildCatalogue();
    return instance;
}

} // namespace sw
