/*
 * Describes the steering catalogue to the data system and finds its entries by index or key text.
 * Reading and writing the list go through the shared catalogue helpers, given this catalogue's
 * price field and default key. The pointers handed out point into the list, so changing the list
 * can invalidate them.
 */
#include "game/data/steering_elements_so.h"

#include "game/data/catalogue_list.h"

namespace sw {

void SteeringDetail::describe(TypeBuilder<SteeringDetail>& t) {
    t.field("steeringKey", &SteeringDetail::steeringKey)
        .field("name", &SteeringDetail::name)
        .field("steeringSprite", &SteeringDetail::steeringSprite)
        .field("steeringNameSprite", &SteeringDetail::steeringNameSprite)
        .field("price", &SteeringDetail::price);
}

void SteeringElementsSO::describe(TypeBuilder<SteeringElementsSO>& t) {
    t.field("steeringDetailList", &SteeringElementsSO::steeringDetailList)
        .field("designNote", &SteeringElementsSO::designNote);
}

bool Codec<std::vector<SteeringDetail>, void>::read(const DataValue& v, std::vector<SteeringDetail>& out,
                                                    ReadContext& ctx) {
    // The price name must match the one in SteeringDetail::describe.
    return catalogue::readList(v, out, ctx, {"price"}, KeyManager::DefaultSteering,
                               [](const SteeringDetail& d) { return d.getSteeringKey(); });
}

DataValue Codec<std::vector<SteeringDetail>, void>::write(const std::vector<SteeringDetail>& list,
                                                          WriteContext& ctx) {
    return catalogue::writeList(list, ctx);
}

const SteeringDetail* SteeringElementsSO::getSteeringDetailByIndex(int index) const {
    // Negative values are refused before the cast to an unsigned type; an index equal to the size
    // is refused too.
    if (index < 0 || static_cast<std::size_t>(index) >= steeringDetailList.size()) return nullptr;
    return &steeringDetailList[static_cast<std::size_t>(index)];
}

const SteeringDetail* SteeringElementsSO::getSteeringDetailByKey(std::string_view key) const {
    for (const SteeringDetail& d : steeringDetailList)
        if (d.getSteeringKey() == key) return &d;
    return nullptr;
}

// Points at the string inside the matching entry, so a null result means an unknown key, while an
// entry without a picture gives an empty string.
const std::string* SteeringElementsSO::getSteeringSpriteByKey(std::string_view key) const {
    const SteeringDetail* d = getSteeringDetailByKey(key);
    return d ? &d->steeringSprite : nullptr;
}

} // namespace sw
