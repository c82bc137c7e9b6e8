/*
 * Looks up the world's live store afresh on every call and forwards to it, so no store pointer is
 * kept here between calls. The null check is made in each function, which lets callers skip
 * testing for a store.
 */
#include "game/save/save_data.h"

#include "game/save/save_data_manager.h"

namespace sw {

namespace {
// Narrows the component to its SaveStore base; a null instance stays null, which the callers below
// rely on.
SaveStore* live(const World& world) {
    return SaveDataManager::instance(world);
}
} // namespace

void SaveData::setBool(const World& world, std::string_view key, bool value) {
    if (auto* s = live(world)) s->setBool(key, value);
}
void SaveData::setInt(const World& world, std::string_view key, std::int32_t value) {
    if (auto* s = live(world)) s->setInt(key, value);
}
void SaveData::setFloat(const World& world, std::string_view key, float value) {
    if (auto* s = live(world)) s->setFloat(key, value);
}
void SaveData::setString(const World& world, std::string_view key, std::string_view value) {
    if (auto* s = live(world)) s->setString(key, value);
}
bool SaveData::getBool(const World& world, std::string_view key, bool defaultValue) {
    auto* s = live(world);
    return s ? s->getBool(key, defaultValue) : defaultValue;
}
std::int32_t SaveData::getInt(const World& world, std::string_view key, std::int32_t defaultValue) {
    auto* s = live(world);
    return s ? s->getInt(key, defaultValue) : defaultValue;
}
float SaveData::getFloat(const World& world, std::string_view key, float defaultValue) {
    auto* s = live(world);
    return s ? s->getFloat(key, defaultValue) : defaultValue;
}
std::string SaveData::getString(const World& world, std::string_view key, std::string_view defaultValue) {
    auto* s = live(world);
    // The default arrives as a view, so it is copied into a string the caller owns.
    return s ? s->getString(key, defaultValue) : std::string(defaultValue);
}
// Without a live store the answer is false, as for an unknown key.
bool SaveData::hasKey(const World& world, std::string_view key) {
    auto* s = live(world);
    return s && s->hasKey(key, DataType::All);
}
void SaveData::deleteKey(const World& world, std::string_view key) {
    if (auto* s = live(world)) s->deleteKey(key);
}
void SaveData::flush(const World& world) {
    if (SaveStore* store = live(world)) store->flush();
}

// A null store is passed on as it is. Keep the result in a named variable: an unnamed one is
// destroyed at the end of its statement, closing the batch before the writes meant for it.
SaveBatch SaveData::batch(const World& world) {
    return SaveBatch(live(world));
}
void SaveData::deleteAll(const World& world) {
    if (auto* s = live(world)) s->deleteAll();
}

} // namespace sw
