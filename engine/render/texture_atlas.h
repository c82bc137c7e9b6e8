// The texture atlas: images packed into pages for the sprite and UI draws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/geometry.h"

namespace sw {

// Packs images into pages of one size with a shelf packer; each keeps a 4-pixel border copied from
// its edges so filtering (and the first mipmap levels) never bleeds between neighbours.
class TextureAtlas {
public:
    struct Entry {
        int page = 0;
        int x = 0, y = 0, width = 0, height = 0; // pixels, rows from the top
        Vec2 uvMin, uvMax;                       // texture coordinates (v down)
    };
    // A rectangle of a page in pixels, rows from the top: [x0, x1) x [y0, y1).
    struct Region {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    explicit TextureAtlas(int pageSize = 2048);
    // Adds (or returns the existing) entry. Images larger than a page are refused (nullopt).
    std::optional<Entry> add(const ImageData& image);
    const Entry* find(std::string_view name) const;
    int pageSize() const { return pageSize_; }
    int pageCount() const { return int(pages_.size()); }
    const std::vector<std::uint8_t>& pagePixels(int page) const { return pages_[std::size_t(page)].rgba; }
    // Incremented on every change of a page, so a backend knows when to upload it again.
    std::uint64_t pageVersion(int page) const { return pages_[std::size_t(page)].version; }
    // What changed on a page since it was at `version` (every image added after, with its border):
    // a backend that uploaded that version sends only this part.
    Region changedSince(int page, std::uint64_t version) const;

private:
    struct Page {
        std::vector<std::uint8_t> rgba;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        std::uint64_t version = 0;
        std::vector<Region> changes; // the region of each change: changes[v] made version v + 1
    };
    int pageSize_;
    std::vector<Page> pages_;
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace sw
