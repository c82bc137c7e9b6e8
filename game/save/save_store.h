// The typed key/value store behind the save file: what the save manager component and its data
// asset variant share.
//
// Every set operation rewrites the whole file at once (see save_file.h). Notices and errors go to
// the notice callback as (description, title, onlyLog), which the owners forward to their popup
// channel.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/services/save_file_system.h"
#include "game/save/data_type.h"
#include "game/save/game_data_class.h"
#include "game/save/save_batch.h"
#include "game/save/save_writer.h"

namespace sw {

class SaveStore {
public:
    using Notice =
        std::function<void(const std::string& description, const std::string& title, bool onlyLog)>;

    // The file system must outlive the store; by default the real one.
    explicit SaveStore(SaveFileSystem& fileSystem = defaultSaveFileSystem()) : fs_(&fileSystem) {}

    void setNotice(Notice notice) { notice_ = std::move(notice); }
    void setFileSystem(SaveFileSystem& fileSystem) { fs_ = &fileSystem; }
    SaveFileSystem& fileSystem() const { return *fs_; }

    // Start-up: remembers the file's full path and fills Storage, from the file unless
    // runtimeOnly. A damaged file is moved aside (never overwritten), the readable part of it is
    // kept and written back as a good file, and the store carries on.
    void start(std::string filePath);

    bool hasKey(std::string_view key, DataType type) const;

    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool getBool(std::string_view key, bool defaultValue) const;
    std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const;
    float getFloat(std::string_view key, float defaultValue) const;
    std::string getString(std::string_view key, std::string_view defaultValue) const;

    // Removes the key from the first map holding it (bool, float, int, string); not written until
    // the next save.
    void deleteKey(std::string_view key);
    // Empties every map and saves.
    void deleteAll();

    // Writes Storage (or, when given, the replacement, which then becomes Storage) to the file.
    // False when the write failed; Storage keeps its values either way. Inside a batch an ordinary
    // write waits for the batch's end (and returns true).
    bool save(const GameDataClass* replacement = nullptr);

    // Batched writes, for changes that must reach the file together (a purchase's charge and its
    // grant): between beginBatch() and the matching endBatch() the set operations change Storage
    // at once but the file is written only once, when the outermost batch ends, and only if
    // something asked for a write. Prefer the SaveBatch scope (save_batch.h) to calling these.
    void beginBatch() { ++batchDepth_; }
    // The result of the one write (true when nothing was pending or a batch is still open).
    bool endBatch();
    bool inBatch() const { return batchDepth_ > 0; }
    // Writes off the main thread: with a writer, an ordinary write only marks the data changed,
    // and endOfFrame() hands the whole record to the writer, so the changes of one frame reach
    // the file in one write, done on the writer's thread. Replacement data, a damaged file still
    // in place and runtimeOnly keep the immediate write. Without a writer (the default) every
    // write is immediate. The writer must outlive its use here; nullptr goes back to immediate.
    void setWriter(SaveWriter* writer);
    // Hands the frame's changes to the writer (if any), then reports writes that failed meanwhile.
    void endOfFrame();
    // endOfFrame(), then waits until the file holds everything (quitting, hiding the page).
    void flush();

    // Reads the file into a new record; see start() for a damaged file.
    GameDataClass load();
    bool fileExists() const;

    // When true the store never reads or writes the file. If active Game will save game data
    // while playing. After restarting the game all data will be lost.
    bool runtimeOnly = false;
    // Full path of the save file.
    std::string mFileName;
    // The data in memory: the truth while the game runs.
    GameDataClass Storage;

private:
    void notify(const std::string& description, bool onlyLog) const;
    void reportWriterErrors();

    SaveFileSystem* fs_;
    Notice notice_;
    SaveWriter* writer_ = nullptr;
    bool framePending_ = false; // a write was asked for this frame and waits for its end
    int batchDepth_ = 0;
    bool batchPending_ = false;   // a write was asked for inside the open batch
    std::string buffer_;          // reused by every write
    bool damagedInPlace_ = false; // a damaged file still sits at the path: the next write moves it aside
    std::string refuseWrites_;    // set when a damaged file could not be moved aside: why writes stop
};

} // namespace sw
