// The save store as a scene component: the single live store, kept across scene loads. Game code
// reaches it through the SaveData facade.
//
// Start-up (on creation): a second store destroys its own object; otherwise it becomes Instance,
// takes the file path (the data folder joined with "GameData.json"), fills Storage (from the file
// unless runtimeOnly) and marks its object to be kept across loads. A missing or damaged file
// never stops it: see SaveStore. Writes go to the file at the end of each frame, on a writer
// thread of the store's own; destroying the store (quitting) waits for the last one.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "game/save/save_store.h"

namespace sw {

class PopupEvent;
class World;

inline constexpr const char* kSaveFileName = "GameData.json";

// The save file's full path for a world: its DataFolder service's folder joined with
// "GameData.json"; empty without that service.
std::string saveFilePath(World& world);
// Starts the store on that path. Without a data folder the store keeps its data in memory only
// (a warning says so), as with runtimeOnly.
void startIn(SaveStore& store, World& world);
// Connects a store to a world: the file system service if one is provided, and notices sent on
// the channel through the popup extension, warnings to the world's log.
void connectStore(SaveStore& store, World& world, PopupEvent* const& popupEvent);

class SaveDataManager : public Component, public SaveStore {
public:
    static void describe(TypeBuilder<SaveDataManager>& t);
    // The World's live store, or nullptr.
    static SaveDataManager* instance(const World& world);

    void onCreate() override;
    void onDestroy() override;

    PopupEvent* popupEvent = nullptr;

private:
    // Hands each frame's changes to the writer at the frame's end.
    struct FrameEnd final : WorldSystem {
        SaveStore* store = nullptr;
        void endOfFrame() override { store->endOfFrame(); }
    };
    std::unique_ptr<SaveWriter> writer_;
    FrameEnd frameEnd_;
};

} // namespace sw
