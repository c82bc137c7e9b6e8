// The save store as a data asset: the same file, format, operations and messages as the
// component, but it starts whenever the asset is enabled (loaded) and the last one enabled wins.
// The SaveData facade does not reach it; callers use its instance() directly.
#pragma once

#include "engine/core/data_asset.h"
#include "game/save/save_store.h"

namespace sw {

class PopupEvent;

class SaveDataManagerSO : public DataAsset, public SaveStore {
public:
    static void describe(TypeBuilder<SaveDataManagerSO>& t);
    // The World's store asset (the last one enabled), or nullptr.
    static SaveDataManagerSO* instance(const World& world);

    void onEnable() override;

    PopupEvent* popupEvent = nullptr;
};

} // namespace sw
