// Reading a catalogue's list from data, shared by the boat and wheel catalogues: each entry's
// prices must be whole numbers of coins from 0 to the largest 32-bit integer, and one entry must
// carry the default key. Errors name the file, the asset, the entry index and the field.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/registry.h"
#include "engine/data/value.h"

namespace sw::catalogue {

// Checks one price member of an entry, when the entry has it.
inline bool checkPrice(const DataValue& entry, std::string_view field, ReadContext& ctx) {
    const DataValue* price = entry.find(field);
    if (!price) return true;
    const std::string outer = ctx.field;
    ctx.field += "." + std::string(field);
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    const bool whole = price->isNumber() && std::isfinite(price->asNumber()) &&
                       price->asNumber() == std::floor(price->asNumber());
    if (!whole || price->asNumber() < 0 || price->asNumber() > kMax) {
        const std::string found =
            price->isNumber() ? price->write(0) : std::string(DataValue::kindName(price->kind()));
        return ctx.fail("a price must be a whole number of coins from 0 to 2147483647 (a negative price "
                        "would pay the player instead of charging); found " +
                        found);
    }
    ctx.field = outer;
    return true;
}

// Reads the list, entry by entry, then checks that `defaultKey` is among the keys.
template <class Detail, class KeyOf>
bool readList(const DataValue& v, std::vector<Detail>& out, ReadContext& ctx,
              std::initializer_list<std::string_view> priceFields, std::string_view defaultKey, KeyOf keyOf) {
    if (!v.isArray()) return wrongType(ctx, v, "a list of entries");
    const std::string outer = ctx.field;
    out.clear();
    out.resize(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        ctx.field = outer + "[" + std::to_string(i) + "]";
        if (!v[i].isObject()) return wrongType(ctx, v[i], "an entry object");
        for (std::string_view price : priceFields)
            if (!checkPrice(v[i], price, ctx)) return false;
        if (!ctx.registry.readFields(ctx.registry.structure<Detail>(), &out[i], v[i], ctx)) return false;
    }
    ctx.field = outer;
    for (const Detail& d : out)
        if (keyOf(d) == defaultKey) return true;
    return ctx.fail("the catalogue has no entry with the key '" + std::string(defaultKey) +
                    "'; the save keys default to it, so add it (the first entry is where the shop opens)");
}

template <class Detail>
DataValue writeList(const std::vector<Detail>& list, WriteContext& ctx) {
    DataValue a = DataValue::array();
    for (const Detail& d : list)
        a.push(ctx.registry.writeFields(ctx.registry.structure<Detail>(), &d, ctx));
    return a;
}

} // namespace sw::catalogue
