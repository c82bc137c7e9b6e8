// Puts the UI's draw list on the renderer's canvas list (app glue: the render and UI modules do not know each
// other).
#pragma once
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace sw {

// Converts each visible UI item into an image or text item for the renderer, in draw-list order.
// Corners and colour come from the draw item, the rest mostly from the component it points to; an
// item with both an image and a text yields only the image, and one with neither yields nothing.
inline void addUiItems(UiSystem& ui, UiDrawList& list) {
    for (const UiDrawItem& item : ui.drawList()) {
        if (item.color.a <= 0) continue;
        if (item.image) {
            const Image& image = *item.image;
            UiImageItem out;
            out.corners = item.corners;
            out.image = image.sprite;
            out.color = item.color;
            // Other image types leave the fill fields at their defaults.
            if (image.type == ImageType::Filled) {
                switch (image.fillMethod) {
                case FillMethod::Horizontal:
                    out.fill = UiFillMode::Horizontal;
                    break;
                case FillMethod::Vertical:
                    out.fill = UiFillMode::Vertical;
                    break;
                default:
                    out.fill = UiFillMode::Radial360;
                    break; // Radial90/180: see fillFan
                }
                out.fillOrigin = image.fillOrigin;
                out.fillClockwise = image.fillClockwise;
                out.fillAmount = image.fillAmount;
            }
            list.add(std::move(out));
        } else if (item.text) {
            const Text& text = *item.text;
            UiTextItem out;
            out.corners = item.corners;
            out.text = text.text;
            out.fontSize = item.fontPixels;
            out.bold = text.bold;
            out.color = item.color;
            // The alignment number is read as a three by three grid, row by row from the top left:
            // the remainder gives the column and the quotient the row. So 5 is right (5 % 3 = 2)
            // and middle (5 / 3 = 1), which ties this code to the enum's order.
            const int a = int(text.alignment);
            out.align = a % 3 == 0 ? TextAlign::Left : a % 3 == 1 ? TextAlign::Center : TextAlign::Right;
            out.verticalAlign = a / 3 == 0   ? TextVAlign::Top
                                : a / 3 == 1 ? TextVAlign::Middle
                                             : TextVAlign::Bottom;
            list.add(std::move(out));
        }
    }
}

} // namespace sw
