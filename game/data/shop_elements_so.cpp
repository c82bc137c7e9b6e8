/*
 * Describes the boat catalogue to the data system and answers lookups in it. The list has its own
 * codec, which hands reading and writing to the shared catalogue helpers. Lookups give a pointer
 * into the list or nothing, and the music lookup builds on the key lookup.
 */
#include "game/data/shop_elements_so.h"

#include "game/data/catalogue_list.h"

namespace sw {

void BoatDetail::describe(TypeBuilder<BoatDetail>& t) {
    t.field("boatKey", &BoatDetail::boatKey)
        .field("name", &BoatDetail::name)
        .field("boatTemplate", &BoatDetail::boatTemplate)
        .field("boatNameSprite", &BoatDetail::boatNameSprite)
        .field("boatSprite", &BoatDetail::boatSprite)
        .field("boatBGSprite", &BoatDetail::boatBGSprite)
        .field("backgroundMusic", &BoatDetail::backgroundMusic)
        .field("boatPrice", &BoatDetail::boatPrice)
        .field("musicPrice", &BoatDetail::musicPrice)
        .field("bundlePrice", &BoatDetail::bundlePrice)
        .field("increasedSpeed", &BoatDetail::increasedSpeed)
        .field("increasedRotationSpeed", &BoatDetail::increasedRotationSpeed)
        .field("increasedSpeedRecoverRate", &BoatDetail::increasedSpeedRecoverRate);
}

void ShopElementsSO::describe(TypeBuilder<ShopElementsSO>& t) {
    t.field("boatDetailList", &ShopElementsSO::boatDetailList)
        .field("designNote", &ShopElementsSO::designNote);
}

bool Codec<std::vector<BoatDetail>, void>::read(const DataValue& v, std::vector<BoatDetail>& out,
                                                ReadContext& ctx) {
    // These names must match the ones in BoatDetail::describe; a price field added there must be
    // added here too to be checked.
    return catalogue::readList(v, out, ctx, {"boatPrice", "musicPrice", "bundlePrice"},
                               KeyManager::DefaultBoat, [](const BoatDetail& d) { return d.getBoatKey(); });
}

DataValue Codec<std::vector<BoatDetail>, void>::write(const std::vector<BoatDetail>& list,
                                                      WriteContext& ctx) {
    return catalogue::writeList(list, ctx);
}

const BoatDetail* ShopElementsSO::getBoatDetailByIndex(int index) const {
    // The sign is tested before the cast, since -1 as size_t would be huge. With five entries, 0
    // to 4 pass and 5 gives nullptr.
    if (index < 0 || static_cast<std::size_t>(index) >= boatDetailList.size()) return nullptr;
    return &boatDetailList[static_cast<std::size_t>(index)];
}

// Scans in list order, so of two entries with one key only the earlier is found.
const BoatDetail* ShopElementsSO::getBoatTemplateByKey(std::string_view key) const {
    for (const BoatDetail& d : boatDetailList)
        if (d.getBoatKey() == key) return &d;
    return nullptr;
}

std::optional<GameAudiosMusic> ShopElementsSO::getBackgroundMusicByKey(std::string_view key) const {
    if (const BoatDetail* d = getBoatTemplateByKey(key)) return d->backgroundMusic;
    return std::nullopt;
}

} // namespace sw
