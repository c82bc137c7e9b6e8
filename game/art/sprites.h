// Drawing routines of the sprites. Each paints on a canvas of any size (see canvas.h for the
// coordinate space); the library picks the size.
#pragma once

#include <string_view>

#include "engine/render/art/canvas.h"

namespace sw::art {

void drawHeart(Canvas& c, bool full);
// The looks of the heart bar: red hearts, blue shielded hearts, the white trail behind them and
// the empty hearts underneath.
enum class HeartRowLook { Full, Shielded, Trail, Empty };
// `count` hearts side by side across a canvas `count` times as wide as it is high.
void drawHeartRow(Canvas& c, int count, HeartRowLook look);
void drawStar(Canvas& c, bool full);
void drawCoin(Canvas& c);
void drawOffscreenArrow(Canvas& c);
void drawJoystickRing(Canvas& c);
void drawJoystickKnob(Canvas& c);
// A four-pointed glint with a soft halo (coin glow, pickups).
void drawSparkle(Canvas& c);
// A bar's empty track and its (white, tintable) fill, for fill-amount images.
void drawBar(Canvas& c, bool fill);
// The heading marker laid on the sea: a chevron pointing up the image.
void drawDirectionMarker(Canvas& c);
// Water effects (laid on the sea as ribbons, whose u runs across the band): foam of wakes and
// rings, the shallow band and surf of shores (shore side at the left); the soft disc under the
// player's boat and the glow of its lights (white, for tinting).
void drawFoamBand(Canvas& c);
void drawShoreBand(Canvas& c);
void drawSoftDisc(Canvas& c);
void drawLightGlow(Canvas& c);

void drawButton(Canvas& c, Color base);
void drawPanel(Canvas& c, bool dark);
void drawSwitchTrack(Canvas& c, bool on);
void drawSwitchKnob(Canvas& c);
// Names as in the catalogue: "music", "sound", ... Unknown names draw nothing.
void drawIcon(Canvas& c, std::string_view icon);

// index 0..4 for the five wheels / boats.
void drawSteeringWheel(Canvas& c, int index);
void drawBoatPicture(Canvas& c, int index);
// A ribbon plate in one of the boat (style 0..4) or wheel (style 5..9) colours, lettered with
// `title` (blank when empty).
void drawNamePlate(Canvas& c, int style, std::string_view title);
void drawShopBackground(Canvas& c, int index);

// expression: index into kExpressionNames.
void drawCaptain(Canvas& c, bool boy, int expression);

} // namespace sw::art
