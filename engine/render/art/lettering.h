// Hand-drawn capital lettering for name plates: each letter is a few strokes on a 4 x 6 grid,
// painted as round-capped lines. Covers A-Z, 0-9, space, '-' and '.'; other characters are skipped
// as blanks.
#pragma once

#include <string_view>

#include "engine/render/art/canvas.h"

namespace sw::art {

// Paints `text` centred on `center`, capitals `height` canvas units tall, in `fill` with an
// `outline` band around every stroke. Shrinks to fit within `maxWidth`.
void drawLettering(Canvas& c, std::string_view text, Vec2 center, float height, float maxWidth, Color fill,
                   Color outline);

} // namespace sw::art
