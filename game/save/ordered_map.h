// A small text-keyed map that remembers the order in which keys were first added.
//
// The save file lists each map in that order, so the order is part of the data. Maps hold a few
// dozen entries, so a linear search beats any hashing here.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sw {

template <typename Value>
class OrderedMap {
public:
    using Entry = std::pair<std::string, Value>;

    const Value* find(std::string_view key) const {
        auto it = locate(key);
        return it == entries_.end() ? nullptr : &it->second;
    }
    bool contains(std::string_view key) const { return locate(key) != entries_.end(); }

    // Replaces the value of a key already present (keeping its place), else appends the entry.
    void set(std::string_view key, Value value) {
        auto it =
            std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
        if (it != entries_.end()) {
            it->second = std::move(value);
        } else {
            entries_.emplace_back(std::string(key), std::move(value));
        }
    }

    // Removes the key; false when it was not there.
    bool erase(std::string_view key) {
        auto it = locate(key);
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }

    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const OrderedMap&) const = default;

private:
    typename std::vector<Entry>::const_iterator locate(std::string_view key) const {
        return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    }

    std::vector<Entry> entries_;
};

} // namespace sw
