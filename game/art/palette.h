// The shared colours of the procedural art: bright, flat and readable on a small screen.
#pragma once

#include "engine/core/math.h"

namespace sw::art::palette {

// Fixes the named colours at compile time, so meshes and sprites that use a name share one tone
// and change together when its value is edited. Values read as 0xRRGGBB: black, 0x24252b, is red
// 36, green 37, blue 43, a dark slate rather than zero. The plain name white means the warm
// 0xf4f1ea here, which is separate from Color::white(), so the two must not be swapped.
inline constexpr Color white = Color::hex(0xf4f1ea);
inline constexpr Color cream = Color::hex(0xf2e3c2);
inline constexpr Color black = Color::hex(0x24252b);
inline constexpr Color charcoal = Color::hex(0x3b3f47);
inline constexpr Color grey = Color::hex(0x8a9099);
inline constexpr Color lightGrey = Color::hex(0xc3c8cf);
inline constexpr Color steel = Color::hex(0x6d7a88);
inline constexpr Color glass = Color::hex(0x2e4a66);
inline constexpr Color red = Color::hex(0xe0483e);
inline constexpr Color darkRed = Color::hex(0x9c2a2a);
inline constexpr Color orange = Color::hex(0xf28a2e);
inline constexpr Color yellow = Color::hex(0xf7c948);
inline constexpr Color gold = Color::hex(0xf5b82e);
inline constexpr Color darkGold = Color::hex(0xc98a1b);
inline constexpr Color green = Color::hex(0x5cb85c);
inline constexpr Color grass = Color::hex(0x7cc55a);
inline constexpr Color darkGreen = Color::hex(0x3f8f4a);
inline constexpr Color blue = Color::hex(0x3b82d6);
inline constexpr Color navy = Color::hex(0x26406b);
inline constexpr Color sky = Color::hex(0x8fd3f4);
inline constexpr Color teal = Color::hex(0x2a9d8f);
inline constexpr Color purple = Color::hex(0x8e5cc9);
inline constexpr Color pink = Color::hex(0xf27ea9);
inline constexpr Color wood = Color::hex(0xa0643a);
inline constexpr Color darkWood = Color::hex(0x6b3f24);
inline constexpr Color lightWood = Color::hex(0xd3a46a);
inline constexpr Color sand = Color::hex(0xf0d9a0);
inline constexpr Color darkSand = Color::hex(0xd9bd7e);
inline constexpr Color rock = Color::hex(0x9a948c);
inline constexpr Color darkRock = Color::hex(0x5f5a56);
// Upper end of the sea tile's colour blend: the tile's pattern runs from 0, which gives deepSea,
// to 1, which gives this colour, so editing either one shifts the whole water surface.
inline constexpr Color sea = Color::hex(0x2f8fd0);
inline constexpr Color deepSea = Color::hex(0x1f6fae);
inline constexpr Color foam = Color::hex(0xe8f6ff);
inline constexpr Color skin = Color::hex(0xf6c9a0);
inline constexpr Color autumnOrange = Color::hex(0xf07f2a);
inline constexpr Color autumnRed = Color::hex(0xd9472b);
inline constexpr Color autumnYellow = Color::hex(0xf2b632);

} // namespace sw::art::palette
