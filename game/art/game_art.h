// The game's procedural art: the catalogue of its meshes and sprites for the art library (see
// engine/render/art/art.h for the conventions), and the names and measures the game builds on.
//
// Meshes (MeshData): world units, y up, +z forward (left-handed). Flat-shaded: each face has its
// own three vertices carrying the face normal and the face colour. Faces are wound clockwise seen
// from outside, so cross(b - a, c - a) is the outward normal; a renderer that culls back faces in
// GL terms uses glFrontFace(GL_CW). Boats float with their waterline at y = 0 and face +z.
//   "boat/Boat_1".."boat/Boat_5"  the player's boats (4.4 to 6 long)
//   "enemy/small_boat", "enemy/big_boat", "enemy/submarine", "enemy/torpedo"
//   "tower/body"           the arrow tower's stone body, foot at y = 0, top at kTowerTop
//   "tower/cannon_base"    the yawing carriage, pivot at its foot; modelled with local +x forward,
//                          +y right and +z up, the frame the cannon aiming rotations expect
//   "tower/cannon_barrel"  the elevating barrel, pivot on its trunnions; its local +y is the bore
//   "cannon_ball", "pickup/coin" (upright disc facing +z), "pickup/shield" (upright, facing +z)
//   "island/plain", "island/coin", "island/dragon", "island/healing", "island/shield",
//   "island/wind", "island/autumn" (about 10 across, shore at y = 0), "island/wind_blades"
//                          (sails in the x-y plane turning about local +z, hub at the origin)
//   "sea/tile"             kSeaTileSize square, centred, kSeaTileQuads per side, vertices SHARED
//                          (the renderer waves them); uv 0..1 across the tile; opposite edges match
//   "marker/ring", "marker/arrow"  flat white shapes a little above the sea (tinted by the user)
//   "fx/explosion", "fx/smoke", "fx/splash", "fx/debris"  particle shapes about 1 unit across;
//   "fx/speed_line" a white streak 1.5 long along z
//
// Sprites (ImageData): straight-alpha RGBA8, rows from the top, anti-aliased signed-distance
// drawings. Transparent pixels beside a shape carry its colour (alpha 0), so straight-alpha
// bilinear filtering leaves no dark fringes.
//   "heart/full", "heart/empty", "star/full", "star/empty", "coin", "arrow/offscreen" (points up)
//   "wheel/Steering_1".."wheel/Steering_5", "wheel_name/Steering_N", "boat_picture/Boat_N" (side
//   view), "boat_name/Boat_N" (plates lettered with kBoatTitles / kWheelTitles), "plate/blank",
//   "shop_bg/Boat_N"
//   "captain/boy/<Expression>", "captain/girl/<Expression>" for the nine expression names
//   "button/<colour>" (blue, green, red, yellow, orange, purple, grey), "panel/light",
//   "panel/dark", "switch/track_on", "switch/track_off", "switch/knob",
//   "icon/<name>" (music, sound, vibration, settings, shop, play, close, ad, shield, coin_pack,
//   home, lock, check, left, right), "joystick/ring", "joystick/knob",
//   "particle/sparkle", "bar/back", "bar/fill" (white, for tinting), "marker/direction" (points
//   up; lay it flat on the sea); "fx/foam", "fx/shore" (bands for ribbons: u across, the shore
//   side at u = 0), "fx/soft_disc", "fx/light" (white, for tinting); "white" and "particle/dot"
//   are the library's own
// Sizes: ArtLibrary::spriteSize(name); any other size can be asked for and is drawn afresh.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/art/art.h"

namespace sw {

namespace art {

inline constexpr float kSeaTileSize = 20.0f;
inline constexpr int kSeaTileQuads = 16;
// Where the arrow tower's cannon sits: the carriage foot goes at (0, kTowerTop, 0) of the tower.
inline constexpr float kTowerTop = 4.0f;
// The barrel's pivot in the carriage's own coordinates, and the muzzle (fire point) in the barrel's.
inline constexpr Vec3 kBarrelPivotOnBase{0, 0, 0.98f};
inline constexpr Vec3 kMuzzleOnBarrel{0, 1.75f, 0};
// The windmill hub on "island/wind", where "island/wind_blades" is placed.
inline constexpr Vec3 kWindmillHub{2.0f, 5.1f, 1.0f};
// The top of the stone platform of "island/shield", where its shield pickup stands.
inline constexpr Vec3 kShieldIslandPickupSpot{0, 1.6f, 0};

// The nine captain expressions, in the order of their enumeration values.
inline constexpr std::string_view kExpressionNames[] = {"Neutral",       "Happy",       "Neutral_Happy",
                                                        "Sad",           "Neutral_Sad", "Wounded",
                                                        "Wounded_Happy", "Wounded_Sad", "Crying"};

// The names lettered on the plates, in key order (Boat_1.., Steering_1..); the catalogues' display
// names should match them.
inline constexpr std::string_view kBoatTitles[] = {"DRIFTER", "DART", "BREEZE", "BULLDOG", "CORSAIR"};
inline constexpr std::string_view kWheelTitles[] = {"CLASSIC", "RACER", "ROYAL", "SURF", "JOLLY"};

// Catalogue names built from the game's keys ("Boat_3", "Steering_2", expression names).
std::string boatMeshName(std::string_view boatKey);
std::string boatPictureName(std::string_view boatKey);
std::string boatNamePlateName(std::string_view boatKey);
std::string shopBackgroundName(std::string_view boatKey);
std::string steeringWheelName(std::string_view steeringKey);
std::string steeringNamePlateName(std::string_view steeringKey);
std::string captainName(bool boy, std::string_view expression);

} // namespace art

// Every mesh and sprite of the game, for ArtLibrary::add (one immutable table).
const ArtCatalogue& gameArt();

} // namespace sw
