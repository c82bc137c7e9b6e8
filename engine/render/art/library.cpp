#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/render/art/art.h"
#include "engine/render/art/meshes.h"
#include "engine/render/art/palette.h"
#include "engine/render/art/sprites.h"

namespace sw {
namespace art {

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

struct MeshRecipe {
    std::string name;
    std::function<MeshData(std::string)> make;
};

struct SpriteRecipe {
    std::string name;
    int width;
    int height;
    std::function<void(Canvas&)> draw;
    Vec4 border; // nine-slice insets in pixels: left, bottom, right, top
};

struct Catalogue {
    std::vector<MeshRecipe> meshes;
    std::vector<SpriteRecipe> sprites;
};

Catalogue buildCatalogue() {
    Catalogue c;
    auto mesh = [&c](std::string name, std::function<MeshData(std::string)> make) {
        c.meshes.push_back({std::move(name), std::move(make)});
    };
    auto sprite = [&c](std::string name, int w, int h, std::function<void(Canvas&)> draw, Vec4 border = {}) {
        c.sprites.push_back({std::move(name), w, h, std::move(draw), border});
    };
    for (int i = 0; i < 5; ++i) {
        const std::string key = "Boat_" + std::to_string(i + 1);
        mesh(boatMeshName(key), [i](std::string n) { return playerBoatMesh(i, std::move(n)); });
    }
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
        sprite(
            name, 192, 96, [col = color](Canvas& cv) { drawButton(cv, col); }, Vec4{28, 28, 28, 28});
    }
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
    for (const char* icon : {"music", "sound", "vibration", "settings", "shop", "play", "close", "ad",
                             "shield", "coin_pack", "home", "lock", "check", "left", "right"}) {
        sprite(std::string("icon/") + icon, 128, 128, [icon](Canvas& cv) { drawIcon(cv, icon); });
    }
    sprite("joystick/ring", 256, 256, drawJoystickRing);
    sprite("joystick/knob", 128, 128, drawJoystickKnob);
    sprite("particle/dot", 64, 64, drawParticleDot);
    sprite("particle/sparkle", 64, 64, drawSparkle);
    sprite(
        "bar/back", 256, 32, [](Canvas& cv) { drawBar(cv, false); }, Vec4{16, 0, 16, 0});
    sprite(
        "bar/fill", 256, 32, [](Canvas& cv) { drawBar(cv, true); }, Vec4{16, 0, 16, 0});
    sprite("marker/direction", 128, 128, drawDirectionMarker);
    sprite("white", 4, 4, drawWhite);
    return c;
}

// The recipes never change after start-up; one immutable table serves every library.
const Catalogue& catalogue() {
    static const Catalogue instance = buildCatalogue();
    return instance;
}

const MeshRecipe* findMesh(std::string_view name) {
    for (const auto& r : catalogue().meshes) {
        if (r.name == name) return &r;
    }
    return nullptr;
}

const SpriteRecipe* findSprite(std::string_view name) {
    for (const auto& r : catalogue().sprites) {
        if (r.name == name) return &r;
    }
    return nullptr;
}

} // namespace
} // namespace art

ArtLibrary::ArtLibrary(Log* log) : log_(log) {
    for (const auto& r : art::catalogue().meshes)
        meshNames_.push_back(r.name);
    for (const auto& r : art::catalogue().sprites)
        spriteNames_.push_back(r.name);
}

bool ArtLibrary::hasMesh(std::string_view name) const {
    return art::findMesh(name) != nullptr;
}

bool ArtLibrary::hasSprite(std::string_view name) const {
    return art::findSprite(name) != nullptr;
}

void ArtLibrary::fail(std::string message) {
    lastError_ = std::move(message);
    if (log_) log_->error(lastError_);
}

const MeshData& ArtLibrary::mesh(std::string_view name) {
    if (auto it = meshes_.find(name); it != meshes_.end()) return it->second;
    const art::MeshRecipe* recipe = art::findMesh(name);
    if (!recipe) {
        fail("Unknown mesh \"" + std::string(name) +
             "\": ArtLibrary::meshNames() lists the names it can make");
        return emptyMesh_;
    }
    return meshes_.emplace(std::string(name), recipe->make(std::string(name))).first->second;
}

const ImageData& ArtLibrary::sprite(std::string_view name) {
    const art::SpriteRecipe* recipe = art::findSprite(name);
    if (!recipe) {
        fail("Unknown sprite \"" + std::string(name) +
             "\": ArtLibrary::spriteNames() lists the names it can make");
        return emptyImage_;
    }
    return sprite(name, recipe->width, recipe->height);
}

const ImageData& ArtLibrary::sprite(std::string_view name, int width, int height) {
    width = std::clamp(width, 1, 4096);
    height = std::clamp(height, 1, 4096);
    const art::SpriteRecipe* recipe = art::findSprite(name);
    if (!recipe) {
        fail("Unknown sprite \"" + std::string(name) +
             "\": ArtLibrary::spriteNames() lists the names it can make");
        return emptyImage_;
    }
    std::string key = std::string(name);
    if (width != recipe->width || height != recipe->height) {
        // Appended piece by piece: GCC 12 warns falsely on a chain of string additions here.
        key.append(1, '@').append(std::to_string(width)).append(1, 'x').append(std::to_string(height));
    }
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    art::Canvas canvas(width, height);
    recipe->draw(canvas);
    return sprites_.emplace(key, canvas.toImage(std::string(name))).first->second;
}

Vec2 ArtLibrary::spriteSize(std::string_view name) const {
    const art::SpriteRecipe* recipe = art::findSprite(name);
    return recipe ? Vec2{float(recipe->width), float(recipe->height)} : Vec2{};
}

Vec4 ArtLibrary::spriteBorder(std::string_view name) const {
    const art::SpriteRecipe* recipe = art::findSprite(name);
    return recipe ? recipe->border : Vec4{};
}

void ArtLibrary::generateAll() {
    for (const auto& name : meshNames_)
        mesh(name);
    for (const auto& name : spriteNames_)
        sprite(name);
}

} // namespace sw
