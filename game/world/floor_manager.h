// Keeps the sea around the boat: the live tiles within spawnRadius of the tile last entered.
//
// On the first frame it lays the starting tile at its own position and grows the layout ring by
// ring; after that each updateFloors() gives back the tiles beyond the radius and fills every
// free neighbour point within it. Tiles come from and go back to the ObjectPoolerV2. Anchors must
// lie exactly where a neighbour tile's position would be: all tile templates share one grid.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/data/describe.h"
#include "game/world/floor.h"

namespace sw {

class World;

// The most sea tiles streaming lays. The radius and the tiles' anchors decide how many tiles a
// layout holds; settings that would hold more (a radius of 100000, anchors a hundredth apart) are
// refused, since laying them would take the first frame for ever.
inline constexpr std::size_t kMaxSeaTiles = 1024;

class FloorManager : public Component {
public:
    static void describe(TypeBuilder<FloorManager>& t);
    // The load check: the tiles spawnRadius holds with the anchors of each template, against
    // kMaxSeaTiles.
    std::optional<FieldProblem> tileCountProblem() const;
    // Tile template names: the first is the starting tile, later ones are drawn from all.
    std::vector<TemplateRef> floorTemplates;
    // Streaming radius in world units.
    int spawnRadius = 50;

    // The world's manager, set when created.
    static FloorManager* instance(World& world);

    // Drops the tiles beyond the radius from center and fills the free anchors within it.
    void updateFloors(const Transform& center);
    // A template drawn uniformly from floorTemplates ("" when there is none).
    std::string floorTemplate();
    // The live tiles, in layout order.
    const std::vector<Handle<Floor>>& floors() const { return floorList_; }

    void onCreate() override;
    void onFirstFrame() override;

private:
    friend struct FloorLayoutHost;
    std::vector<Handle<Floor>> floorList_;
    // Why the radius and these anchors would lay too many tiles, or nothing.
    std::optional<std::string> tooManyTiles(const Floor& tile) const;
    // The most tiles the radius holds on the starting tile's grid: streaming never goes past it.
    std::size_t maxTiles_ = 0;
    bool reportedFull_ = false;
};

} // namespace sw
