// Shelf packing of sprites, glyph bitmaps and UI images into a few large pages.
#include <algorithm>
#include <cstring>

#include "engine/render/texture_atlas.h"

namespace sw {

namespace {
// Wide enough that the first two mipmap levels still sample only the image and its own edge.
constexpr int kBorder = 4;
} // namespace

TextureAtlas::TextureAtlas(int pageSize) : pageSize_(pageSize) {}

// Looks up by exact name. The pointer refers to the entry stored in the map, and an unknown name
// gives nullptr.
const TextureAtlas::Entry* TextureAtlas::find(std::string_view name) const {
    const auto it = entries_.find(std::string(name));
    return it == entries_.end() ? nullptr : &it->second;
}

// Because changes[v] made version v + 1, starting at index `version` skips exactly what the caller
// already has. With five changes and version 3, the result is the box around changes[3] and
// changes[4]. A caller that is up to date gets an empty region.
TextureAtlas::Region TextureAtlas::changedSince(int page, std::uint64_t version) const {
    const Page& p = pages_[std::size_t(page)];
    Region out;
    for (std::size_t i = std::size_t(version); i < p.changes.size(); ++i) {
        const Region& r = p.changes[i];
        // The first region is taken as it is. Merging it with the default zeros would stretch the
        // box to the page's top-left corner.
        if (out.empty()) {
            out = r;
            continue;
        }
        out = {std::min(out.x0, r.x0), std::min(out.y0, r.y0), std::max(out.x1, r.x1),
               std::max(out.y1, r.y1)};
    }
    return out;
}

std::optional<TextureAtlas::Entry> TextureAtlas::add(const ImageData& image) {
    // The name alone decides identity: adding a different image under a known name returns the old
    // entry and leaves the pixels unchanged.
    if (const Entry* existing = find(image.name)) return *existing;
    const int w = image.width + 2 * kBorder;
    const int h = image.height + 2 * kBorder;
    if (image.width <= 0 || image.height <= 0 || w > pageSize_ || h > pageSize_) return std::nullopt;
    if (image.rgba.size() < std::size_t(image.width) * std::size_t(image.height) * 4) return std::nullopt;

    // First page whose current shelf, or a new shelf below it, still has room.
    int pageIndex = -1;
    for (std::size_t i = 0; i < pages_.size() && pageIndex < 0; ++i) {
        Page& p = pages_[i];
        // The current shelf is the lowest one on its page, so it can still grow taller when the
        // image needs it, as long as the grown shelf ends within the page.
        if (p.shelfX + w <= pageSize_ && p.shelfY + std::max(p.shelfHeight, h) <= pageSize_) {
            pageIndex = int(i);
        } else if (p.shelfY + p.shelfHeight + h <= pageSize_ && w <= pageSize_) {
            // Closes the current shelf and opens one right below it. The width left over on the
            // closed shelf is not used again.
            p.shelfY += p.shelfHeight;
            p.shelfX = 0;
            p.shelfHeight = 0;
            pageIndex = int(i);
        }
    }
    // The size check above guarantees that the image fits an empty page, so a fresh page needs no
    // test of its own.
    if (pageIndex < 0) {
        Page fresh;
        fresh.rgba.assign(std::size_t(pageSize_) * std::size_t(pageSize_) * 4, 0);
        pages_.push_back(std::move(fresh));
        pageIndex = int(pages_.size()) - 1;
    }
    Page& page = pages_[std::size_t(pageIndex)];
    const int ox = page.shelfX + kBorder;
    const int oy = page.shelfY + kBorder;
    page.shelfX += w;
    page.shelfHeight = std::max(page.shelfHeight, h);

    // Copy with the border filled from the nearest edge pixel.
    for (int y = -kBorder; y < image.height + kBorder; ++y) {
        // Clamping makes rows outside the image repeat its first or last row; columns do the same
        // below, and corners repeat the corner pixel.
        const int sy = std::clamp(y, 0, image.height - 1);
        for (int x = -kBorder; x < image.width + kBorder; ++x) {
            const int sx = std::clamp(x, 0, image.width - 1);
            std::uint8_t* dst =
                &page.rgba[(std::size_t(oy + y) * std::size_t(pageSize_) + std::size_t(ox + x)) * 4];
            std::memcpy(dst, image.pixel(sx, sy), 4);
        }
    }
    // The version and the change list must grow together, since changedSince uses a version as an
    // index into that list.
    ++page.version;
    page.changes.push_back(
        {ox - kBorder, oy - kBorder, ox + image.width + kBorder, oy + image.height + kBorder});

    Entry e;
    e.page = pageIndex;
    e.x = ox;
    e.y = oy;
    e.width = image.width;
    e.height = image.height;
    const float inv = 1.0f / float(pageSize_);
    // The coordinates cover the image without its border. On a 2048 page the first image starts at
    // pixel 4, so uvMin is 4 / 2048 on both axes.
    e.uvMin = {float(ox) * inv, float(oy) * inv};
    e.uvMax = {float(ox + image.width) * inv, float(oy + image.height) * inv};
    entries_.emplace(image.name, e);
    return e;
}

} // namespace sw
