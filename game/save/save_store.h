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
#include <vector>

#include "engine/services/save_file_system.h"
#include "game/save/data_type.h"
#include "game/save/game_data_changes.h"
#include "game/save/game_data_class.h"
#include "game/save/save_batch.h"
#include "game/save/save_writer.h"

namespace sw {

// After this many failed writes in a row the player is told, once, that progress is not saved.
inline constexpr int kFailedWritesBeforeNotice = 3;
// The longest wait, in frames, between two attempts of a write that keeps failing.
inline constexpr int kMaxFramesBetweenRetries = 64;
// What the player reads after repeated failed writes, under this title.
inline constexpr const char* kProgressNotSaved = "Progress could not be saved";
inline constexpr const char* kProgressNotSavedTitle = "Save";

class SaveStore {
public:
    using Notice =
        std::function<void(const std::string& description, const std::string& title, bool onlyLog)>;
    using Warning = std::function<void(const std::string& text)>;

    // The file system must outlive the store; by default the real one.
    explicit SaveStore(SaveFileSystem& fileSystem = defaultSaveFileSystem()) : fs_(&fileSystem) {}

    void setNotice(Notice notice) { notice_ = std::move(notice); }
    // Where a failed write is reported at warning level (the program log).
    void setWarning(Warning warning) { warning_ = std::move(warning); }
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
    // False when the write failed; Storage keeps its values either way, and the write stays
    // pending: it is tried again at a later frame end (the next one first, then at growing gaps up
    // to kMaxFramesBetweenRetries frames) and at flush(). Each new reason of failure is a warning
    // and a log-only notice; the kFailedWritesBeforeNotice-th failure in a row shows
    // kProgressNotSaved to the player. Inside a batch an ordinary write waits for the batch's end
    // (and returns true). Storage changed in place (not through the set operations) reaches the
    // writer whole at the next frame end.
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
    // and endOfFrame() hands the record to the writer (the values set since the last handoff, or
    // all of it when keys came or went), so the changes of one frame reach the file in one write,
    // done on the writer's thread. Replacement data, a damaged file still
    // in place and runtimeOnly keep the immediate write. Without a writer (the default) every
    // write is immediate. The writer must outlive its use here; nullptr goes back to immediate.
    void setWriter(SaveWriter* writer);
    // Takes the outcomes of the writer's finished writes, then hands the frame's changes to the
    // writer, or retries a failed write when its time has come.
    void endOfFrame();
    // endOfFrame(), then waits until the file holds everything (quitting, hiding the page): when
    // the last write failed, one more attempt is made and waited for.
    void flush();
    // Whether the file lacks changes because the last write failed.
    bool unsaved() const { return unsaved_; }
    // Waits until the writer has written what it was handed, leaving the outcomes to the next frame
    // end (benchmarks keep the writer idle between frames with it, as it is at 60 frames a second).
    void waitForWriter() {
        if (writer_) writer_->flush();
    }

    // Reads the file into a new record; see start() for a damaged file.
    GameDataClass load();
    bool fileExists() const;

    // When true the store never reads or writes the file. If active Game will save game data
    // while playing. After restarting the game all data will be lost.
    bool runtimeOnly = false;
    // Full path of the save file.
    std::string mFileName;
    // The data in memory: the truth while the game runs. Change it through the set operations (or
    // call save() after changing it in place), so the writer learns of every change.
    GameDataClass Storage;

private:
    // The store's messages carry the title "Popup"; the player's notice of failed saves its own.
    void notify(const std::string& description, bool onlyLog, const char* title = "Popup") const;
    // Whether ordinary writes go through the writer.
    bool usesWriter() const { return writer_ && !damagedInPlace_ && refuseWrites_.empty(); }
    // save() for the set operations, which note their changes themselves.
    bool write(const GameDataClass* replacement = nullptr);
    // Sets the key's value in one of Storage's maps, notes the change and asks for a write.
    template <class Value>
    void set(OrderedMap<Value>& map, std::vector<std::uint32_t>& changedPlaces, std::string_view key,
             Value value);
    // Hands Storage to the writer: the values changed since the last handoff, or all of it.
    void handToWriter();
    // Writes Storage now, on the calling thread; the error, or empty.
    std::string writeNow();
    // Writes again what failed: through the writer when it is idle, else at once.
    void retry();
    void takeWriterOutcomes();
    void recordOutcome(const std::string& error);

    SaveFileSystem* fs_;
    Notice notice_;
    Warning warning_;
    SaveWriter* writer_ = nullptr;
    bool unsaved_ = false;      // the last write failed and nothing newer has been written since
    int failedInARow_ = 0;      // failed writes since the last success
    int framesToRetry_ = 0;     // frame ends to let pass before the next attempt
    std::string lastFailure_;   // why the last write failed: a new reason is reported again
    bool framePending_ = false; // a write was asked for this frame and waits for its end
    int batchDepth_ = 0;
    bool batchPending_ = false;         // a write was asked for inside the open batch
    std::string buffer_;                // reused by every write
    std::vector<std::string> outcomes_; // the writer's outcomes, storage reused from frame to frame
    GameDataChanges changes_;           // what the writer has not been handed yet
    bool damagedInPlace_ = false; // a damaged file still sits at the path: the next write moves it aside
    std::string refuseWrites_;    // set when a damaged file could not be moved aside: why writes stop
};

} // namespace sw
