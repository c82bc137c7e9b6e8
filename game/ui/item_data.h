// What one carousel entry of the shops shows (built from a boat or wheel record), and the state the
// carousel shares with its cells.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace sw {

struct ItemData {
    std::string BoatKey; // the record's key text
    std::string Name;
    std::string BoatNameSprite;
    std::string BoatSprite; // the picture shown in the cell
    std::int32_t Price = 0;
};

struct Context {
    int SelectedIndex = -1;
    // A cell was clicked: its index.
    std::function<void(int)> OnCellClicked;
};

} // namespace sw
