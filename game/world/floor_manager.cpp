/*
 * Lays and re-lays the sea by handing the list of live tiles to the layout functions, which call
 * back into FloorLayoutHost to read anchors and to take tiles from the pooler or return them.
 * onFirstFrame must come first: it lays the starting tile, checks its anchors and the radius, and
 * sets maxTiles_. updateFloors then works on the same list around a new centre. The tile-count
 * check is shared by the load-time validation and the first frame.
 */
#include "game/world/floor_manager.h"

#include <limits>

#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/world/object_pooler_v2.h"
#include "game/world/tile_anchors.h"
#include "game/world/tile_layout.h"

namespace sw {

namespace {

// With the frame's shortcuts a fill pass finds taken places by a search, not a scan.
TileLookup tileLookup(const World& world) {
    return world.frameShortcuts() ? TileLookup::Sorted : TileLookup::Scan;
}

} // namespace

// Lets the layout algorithm make and place tiles through the pooler.
struct FloorLayoutHost {
    FloorManager& manager;
    ObjectPoolerV2* pooler;
    std::size_t tiles = manager.floorList_.size(); // live: less the ones given back, plus the ones laid

    Vec3 tilePosition(const Handle<Floor>& tile) const { return tile->transform().position(); }
    std::size_t anchorCount(const Handle<Floor>& tile) const { return tile->spawnPositions.size(); }
    Vec3 anchorPosition(const Handle<Floor>& tile, std::size_t i) const {
        const GameObject* anchor = tile->spawnPositions[i].get();
        // A lost anchor is never "within the radius", so it gets no tile.
        if (!anchor) return Vec3{std::numeric_limits<float>::quiet_NaN(), 0, 0};
        return anchor->transform().position();
    }
    Handle<Floor> spawnTile(Vec3 center, Vec3 anchor) {
        if (!pooler) return {};
        // The refusal is logged once per manager: reportedFull_ stays set afterwards, so later
        // refusals return an empty handle silently.
        if (tiles >= manager.maxTiles_) {
            if (!manager.reportedFull_)
                manager.world().log().error("FloorManager: " + std::to_string(tiles) +
                                            " sea tiles already fill the radius of " +
                                            std::to_string(manager.spawnRadius) +
                                            "; no more are laid (do the tile templates share one grid?)");
            manager.reportedFull_ = true;
            return {};
        }
        // The copy is handed out at the centre and then moved onto its anchor, which is the place
        // it keeps.
        GameObject* object = pooler->spawnFromPool(manager.floorTemplate(), center);
        if (!object) return {};
        object->transform().setPosition(anchor);
        Floor* floor = object->getComponent<Floor>();
        // A template without a Floor cannot join the layout, so its copy goes straight back to the
        // pool.
        if (!floor) {
            pooler->returnToPool(*object);
            return {};
        }
        ++tiles;
        return floor;
    }
    void releaseTile(const Handle<Floor>& tile) {
        --tiles;
        if (pooler) pooler->returnToPool(tile->gameObject());
        if (tiles > 0) --tiles; // far tiles go back before the near places are filled
    }
};

FloorManager* FloorManager::instance(World& world) {
    return instanceOf<FloorManager>(world);
}

// With TakesOver a manager created later becomes the one that instance() returns.
void FloorManager::onCreate() {
    claimInstance(*this, {.laterCopy = LaterCopy::TakesOver});
    floorList_.clear();
}

// Each call draws anew, so neighbouring tiles can differ. The empty check also keeps the draw from
// running on an empty range.
std::string FloorManager::floorTemplate() {
    if (floorTemplates.empty()) return {};
    return floorTemplates[std::size_t(world().random().range(0, int(floorTemplates.size())))].name;
}

void FloorManager::onFirstFrame() {
    ObjectPoolerV2* pooler = ObjectPoolerV2::instance(world());
    if (!pooler || floorTemplates.empty()) return;
    GameObject* first = pooler->spawnFromPool(floorTemplates.front().name, transform().position());
    if (!first) return;
    Floor* floor = first->getComponent<Floor>();
    if (!floor) return;
    // The starting tile joins the list before the checks, so floors() still holds it when a check
    // below stops the layout.
    floorList_.emplace_back(floor);
    // Tiles made in code skip the load check; anchors that do not tile the plane would lay tiles
    // ever closer together, so the sea stays at the starting tile.
    if (const auto problem = floor->anchorProblem()) {
        world().log().error("FloorManager: the sea tile '" + first->name() +
                            "' cannot tile the sea: " + problem->message);
        return;
    }
    if (const auto problem = tooManyTiles(*floor)) {
        world().log().error("FloorManager: spawnRadius " + *problem + "; the sea stays at the starting tile");
        return;
    }
    // Reached only when both checks pass. After an early return maxTiles_ is still 0, so spawnTile
    // refuses every request from a later updateFloors as well.
    maxTiles_ = maxTilesWithin(float(spawnRadius), floor->anchorOffsets());
    FloorLayoutHost host{*this, pooler};
    fillLayout(floorList_, transform().position(), float(spawnRadius), host, tileLookup(world()));
}

// Lost tiles are removed first because the host follows tile handles without checking them, and
// because it takes its starting count from the size of the list when it is built.
void FloorManager::updateFloors(const Transform& center) {
    std::erase_if(floorList_, [](const Handle<Floor>& tile) { return !tile; });
    FloorLayoutHost host{*this, ObjectPoolerV2::instance(world())};
    updateLayout(floorList_, center.position(), float(spawnRadius), host, tileLookup(world()));
}

std::optional<std::string> FloorManager::tooManyTiles(const Floor& tile) const {
    const std::vector<Vec3> offsets = tile.anchorOffsets();
    if (!tileAnchorProblem(offsets).empty()) return std::nullopt; // the tile's own check says why
    // Exactly 1024 tiles is still accepted; 1025 is refused.
    const std::size_t tiles = maxTilesWithin(float(spawnRadius), offsets);
    if (tiles <= kMaxSeaTiles) return std::nullopt;
    // The text starts with the radius so that callers can put their own words before it:
    // "spawnRadius 50 with the anchors of ..." in the log, "is 50 with ..." in the field problem.
    return std::to_string(spawnRadius) + " with the anchors of '" + tile.gameObject().name() +
           "' would lay up to " +
           (tiles >= kTooManyToCount ? std::string("countless") : std::to_string(tiles)) +
           " sea tiles, more than the " + std::to_string(kMaxSeaTiles) +
           " streaming allows: lower the radius or place the anchors a tile apart";
}

// Builds each template briefly to measure its real anchors, and stops at the first one that holds
// too many tiles. Without a content source there is nothing to build, so no problem is reported.
std::optional<FieldProblem> FloorManager::tileCountProblem() const {
    ContentSource* content = world().contentSource();
    if (!content) return std::nullopt;
    for (const TemplateRef& ref : floorTemplates) {
        std::string error;
        GameObject* built = content->buildTemplate(world(), ref.name, nullptr, error);
        if (!built) continue; // the template reference's own check reports it
        const Floor* tile = built->getComponent<Floor>();
        std::optional<std::string> problem = tile ? tooManyTiles(*tile) : std::nullopt;
        // The built object is discarded on every path before returning. The problem is an owned
        // string, so it outlives the tile it describes.
        world().discardBuilt(*built);
        if (problem) return FieldProblem{"spawnRadius", "is " + *problem};
    }
    return std::nullopt;
}

void FloorManager::describe(TypeBuilder<FloorManager>& t) {
    t.field("floorTemplates", &FloorManager::floorTemplates)
        .field("spawnRadius", &FloorManager::spawnRadius)
        .validate(&FloorManager::tileCountProblem);
}

} // namespace sw
