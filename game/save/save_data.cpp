#include "game/save/save_data.h"

#include "game/save/save_data_manager.h"

namespace sw {

namespace {
SaveStore* live() {
    return SaveDataManager::Instance;
}
} // namespace

void SaveData::setBool(std::string_view key, bool value) {
    if (auto* s = live()) s->setBool(key, value);
}
void SaveData::setInt(std::string_view key, std::int32_t value) {
    if (auto* s = live()) s->setInt(key, value);
}
void SaveData::setFloat(std::string_view key, float value) {
    if (auto* s = live()) s->setFloat(key, value);
}
void SaveData::setString(std::string_view key, std::string_view value) {
    if (auto* s = live()) s->setString(key, value);
}
bool SaveData::getBool(std::string_view key, bool defaultValue) {
    auto* s = live();
    return s ? s->getBool(key, defaultValue) : defaultValue;
}
std::int32_t SaveData::getInt(std::string_view key, std::int32_t defaultValue) {
    auto* s = live();
    return s ? s->getInt(key, defaultValue) : defaultValue;
}
float SaveData::getFloat(std::string_view key, float defaultValue) {
    auto* s = live();
    return s ? s->getFloat(key, defaultValue) : defaultValue;
}
std::string SaveData::getString(std::string_view key, std::string_view defaultValue) {
    auto* s = live();
    return s ? s->getString(key, defaultValue) : std::string(defaultValue);
}
bool SaveData::hasKey(std::string_view key) {
    auto* s = live();
    return s && s->hasKey(key, DataType::All);
}
void SaveData::deleteKey(std::string_view key) {
    if (auto* s = live()) s->deleteKey(key);
}
void SaveData::flush() {
    if (SaveStore* store = live()) store->flush();
}

SaveBatch SaveData::batch() {
    return SaveBatch(live());
}
void SaveData::deleteAll() {
    if (auto* s = live()) s->deleteAll();
}

} // namespace sw
