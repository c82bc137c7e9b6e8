// A small text-keyed map that remembers the order in which keys were first added.
//
// The save file lists each map in that order, so the order is part of the data. Entries live in
// a vector in that order; a sorted index beside it keeps every lookup logarithmic, so a save
// file of many keys (damaged, or made by hand) still loads in O(n log n). `Less` orders keys in
// the index; it exists so tests can count comparisons.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sw {

template <typename Value, typename Less = std::less<>>
class OrderedMap {
public:
    using Entry = std::pair<std::string, Value>;

    const Value* find(std::string_view key) const {
        if (const std::uint32_t place = recentPlace(key)) return &entries_[place - 1].second;
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool contains(std::string_view key) const { return index_.find(key) != index_.end(); }

    // Replaces the value of a key already present (keeping its place), else appends the entry.
    // Returns the entry's place in entries().
    std::size_t set(std::string_view key, Value value) {
        if (const std::uint32_t recent = recentPlace(key)) {
            entries_[recent - 1].second = std::move(value);
            return recent - 1;
        }
        const auto it = index_.lower_bound(key);
        std::size_t place = entries_.size();
        if (it != index_.end() && !index_.key_comp()(key, it->first)) {
            place = it->second;
            entries_[place].second = std::move(value);
        } else {
            index_.emplace_hint(it, std::string(key), place);
            entries_.emplace_back(std::string(key), std::move(value));
        }
        recent_[recentSlot(key)] = std::uint32_t(place + 1);
        return place;
    }

    // Removes the key; false when it was not there. Linear in the entries after it (rare).
    bool erase(std::string_view key) {
        const auto it = index_.find(key);
        if (it == index_.end()) return false;
        const std::size_t at = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto& [name, position] : index_)
            if (position > at) --position;
        return true;
    }

    void clear() {
        entries_.clear();
        index_.clear();
    }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // The entries in order (for copying them without the index).
    const std::vector<Entry>& entries() const { return entries_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

private:
    static constexpr std::size_t kRecentSlots = 64;
    static std::size_t recentSlot(std::string_view key) {
        return std::hash<std::string_view>{}(key) % kRecentSlots;
    }
    // The place + 1 of the key last set in the key's slot, if that place still holds the key; else
    // 0. Checked against the entry, so a place made stale by an erase or a clear only misses.
    std::uint32_t recentPlace(std::string_view key) const {
        const std::uint32_t recent = recent_[recentSlot(key)];
        return recent != 0 && recent <= entries_.size() && entries_[recent - 1].first == key ? recent : 0;
    }

    std::vector<Entry> entries_;
    std::map<std::string, std::size_t, Less> index_; // key -> its place in entries_
    // The places of keys set lately, by a hash of the key (place + 1; 0 for none): the keys a game
    // sets every frame are found without a walk down the index, whose nodes the frame's other work
    // has pushed out of the cache by then.
    std::array<std::uint32_t, kRecentSlots> recent_{};
};

} // namespace sw
