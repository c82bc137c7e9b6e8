// A small text-keyed map that remembers the order in which keys were first added.
//
// The save file lists each map in that order, so the order is part of the data. Entries live in
// a vector in that order; a sorted index beside it keeps every lookup logarithmic, so a save
// file of many keys (damaged, or made by hand) still loads in O(n log n). `Less` orders keys in
// the index; it exists so tests can count comparisons.
#pragma once

#include <algorithm>
#include <cstddef>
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
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool contains(std::string_view key) const { return index_.find(key) != index_.end(); }

    // Replaces the value of a key already present (keeping its place), else appends the entry.
    // Returns the entry's place in entries().
    std::size_t set(std::string_view key, Value value) {
        const auto it = index_.lower_bound(key);
        if (it != index_.end() && !index_.key_comp()(key, it->first)) {
            entries_[it->second].second = std::move(value);
            return it->second;
        }
        index_.emplace_hint(it, std::string(key), entries_.size());
        entries_.emplace_back(std::string(key), std::move(value));
        return entries_.size() - 1;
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
    std::vector<Entry> entries_;
    std::map<std::string, std::size_t, Less> index_; // key -> its place in entries_
};

} // namespace sw
