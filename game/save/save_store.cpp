/*
 * Holds the game's data in memory and gets it to disk, either directly with replaceFile or through
 * a SaveWriter at the end of a frame. start sets the path and loads the data, so it comes first. A
 * set call changes Storage, notes the place in changes_ and calls write, which postpones, skips or
 * performs the write. Results from both routes meet in recordOutcome, which counts failures and
 * sets the wait before endOfFrame tries again.
 */
#include "game/save/save_store.h"

#include <algorithm>

#include "game/save/save_file.h"
#include "game/save/save_json_writer.h"

namespace sw {

void SaveStore::notify(const std::string& description, bool onlyLog, const char* title) const {
    if (notice_) notice_(description, title, onlyLog);
}

void SaveStore::start(std::string filePath) {
    mFileName = std::move(filePath);
    // No change list describes freshly loaded data yet, so the first hand-off must cover all of
    // it.
    changes_.whole = true;
    if (runtimeOnly) {
        Storage = GameDataClass();
        return;
    }
    Storage = load();
}

bool SaveStore::fileExists() const {
    return fs_->exists(mFileName);
}

// A missing file gives empty data and a log line. A damaged one gives its readable entries, and
// the branches below settle what happens to the file itself.
GameDataClass SaveStore::load() {
    LoadedSaveFile loaded = loadJsonFile(*fs_, mFileName);
    switch (loaded.state) {
    case LoadedSaveFile::State::Missing:
        notify("The file " + mFileName + " doesn't exist.", true);
        return {};
    case LoadedSaveFile::State::Read:
        return std::move(loaded.data);
    case LoadedSaveFile::State::Damaged:
        break;
    }
    std::string text = loaded.error;
    KeepAside aside;
    std::string writeError;
    if (loaded.entries == 0) {
        // Nothing to write back: as on a fresh install there is no file until the first write.
        aside.path = keepAside(*fs_, mFileName, aside.error);
    } else {
        // The readable part is written before the damaged file moves, so a failing write (a full
        // disk) never leaves no file behind.
        buffer_.clear();
        appendSaveJson(buffer_, loaded.data);
        writeError = replaceFile(*fs_, mFileName, buffer_, &aside);
    }
    if (!aside.error.empty()) {
        text += "; " + aside.error + ", so it is left as it is and nothing more is saved to disk";
        // A non-empty text here makes writeNow fail before it touches the file, which protects the
        // only copy of the damaged data.
        refuseWrites_ =
            "the damaged file " + mFileName + " could not be moved aside, so it is not overwritten";
    } else if (!writeError.empty()) {
        text += "; the readable entries could not be written (" + writeError +
                "), so the damaged file stays in place until a write succeeds";
        // Makes writeNow ask again for the damaged file to be kept, so a later successful write
        // still preserves it.
        damagedInPlace_ = true;
    } else {
        text += "; the damaged file was kept as " + aside.path;
    }
    text += "; " + std::to_string(loaded.entries) + " readable entries were kept";
    notify("This system exception has been thrown during loading: " + text, true);
    return std::move(loaded.data);
}

// A null store is allowed and makes the batch do nothing.
SaveBatch::SaveBatch(SaveStore* store) : store_(store) {
    if (store_) store_->beginBatch();
}

SaveBatch::~SaveBatch() {
    if (store_) store_->endBatch();
}

bool SaveStore::endBatch() {
    // Batches nest, and only the outermost end writes, once, if a write was asked for meanwhile.
    // Testing for zero first keeps an unmatched call from taking the depth below it.
    if (batchDepth_ == 0 || --batchDepth_ > 0 || !batchPending_) return true;
    batchPending_ = false;
    return write();
}

bool SaveStore::save(const GameDataClass* replacement) {
    changes_.whole = true;
    return write(replacement);
}

// True means that nothing has failed so far, not that the data is on disk: a batch, runtime mode
// and the writer route all return it early. Replacement data skips the batch and the writer.
bool SaveStore::write(const GameDataClass* replacement) {
    if (batchDepth_ > 0 && !replacement) {
        batchPending_ = true;
        return true;
    }
    if (runtimeOnly) {
        notify("Runtime mode active, not saving to disk.", false);
        if (replacement) {
            Storage = *replacement;
            notify("Game data from cloud is stored in RAM.", false);
        }
        return true;
    }
    if (usesWriter() && !replacement) {
        // Several changes within a frame thus become one hand-off in endOfFrame.
        framePending_ = true;
        return true;
    }
    // An immediate write must not be overtaken by one still on the writer's thread.
    if (writer_) {
        // Earlier outcomes are recorded before this write adds its own, so the failure count
        // follows the real order.
        writer_->flush();
        takeWriterOutcomes();
    }
    // The write below covers everything the end of the frame would have written.
    framePending_ = false;
    // Replacement data becomes the data in memory as well, or the next ordinary write would put
    // the old data back over it.
    if (replacement) Storage = *replacement;
    if (!writeNow().empty()) return false;
    if (replacement) notify("Game data from cloud is stored in disk.", false);
    return true;
}

// Writes the current Storage at once and returns the error text, empty on success. The outcome is
// recorded here, so callers must not record it again.
std::string SaveStore::writeNow() {
    std::string error = refuseWrites_;
    if (error.empty()) {
        buffer_.clear();
        appendSaveJson(buffer_, Storage);
        KeepAside aside;
        error = replaceFile(*fs_, mFileName, buffer_, damagedInPlace_ ? &aside : nullptr);
        if (!aside.error.empty()) {
            refuseWrites_ =
                "the damaged file " + mFileName + " could not be moved aside, so it is not overwritten";
        } else if (error.empty()) {
            damagedInPlace_ = false;
        }
    }
    recordOutcome(error);
    return error;
}

void SaveStore::recordOutcome(const std::string& error) {
    if (error.empty()) {
        if (failedInARow_ > 0)
            notify("Progress saved again after " + std::to_string(failedInARow_) + " failed writes.", true);
        unsaved_ = false;
        failedInARow_ = 0;
        lastFailure_.clear();
        return;
    }
    unsaved_ = true;
    // Counts of 1, 2, 3 and 4 give 0, 1, 3 and 7 frames to skip, unless the cap cuts them short.
    // The inner limit of 16 keeps the shift within an int.
    ++failedInARow_;
    // The next frame end first, then ever longer gaps: a full disk is not hammered every frame.
    framesToRetry_ = std::min(1 << std::min(failedInARow_ - 1, 16), kMaxFramesBetweenRetries) - 1;
    // The same error in a row is logged once; a different one, or one after a success, is logged
    // again.
    if (error != lastFailure_) {
        lastFailure_ = error;
        notify("This system exception has been thrown during saving: " + error, true);
        if (warning_)
            warning_("Save failed (" + std::to_string(failedInARow_) +
                     " in a row); the changes are kept in memory and written again: " + error);
    }
    // Tested for equality so the player sees the notice once per run of failures, not at each one
    // beyond the limit.
    if (failedInARow_ == kFailedWritesBeforeNotice) notify(kProgressNotSaved, false, kProgressNotSavedTitle);
}

void SaveStore::setWriter(SaveWriter* writer) {
    // The old writer is drained while it is still attached, so its outcomes are not lost.
    if (writer_ && writer_ != writer) flush();
    if (writer != writer_) changes_.whole = true; // a new writer holds nothing yet
    writer_ = writer;
}

// Needs a writer. The change list is cleared after submit because it is relative to what the
// writer was last given.
void SaveStore::handToWriter() {
    writer_->submit(Storage, changes_);
    changes_.clear();
}

void SaveStore::endOfFrame() {
    if (writer_) takeWriterOutcomes();
    if (framePending_) {
        // Cleared before writing, since a notice raised during the write may save again and set it
        // anew.
        framePending_ = false;
        if (usesWriter()) {
            handToWriter();
        } else {
            writeNow();
        }
        // No retry is needed in this frame: the write just made took the current Storage, earlier
        // unsaved changes included.
        return;
    }
    if (!unsaved_ || runtimeOnly) return;
    if (framesToRetry_ > 0) {
        --framesToRetry_;
        return;
    }
    retry();
}

// With a busy writer nothing happens. The wait has already run down to zero by then, so the next
// frame end simply asks again.
void SaveStore::retry() {
    if (!usesWriter()) {
        writeNow();
    } else if (!writer_->busy()) {
        handToWriter();
    }
}

void SaveStore::flush() {
    if (runtimeOnly) return;
    endOfFrame();
    if (writer_) {
        writer_->flush();
        takeWriterOutcomes();
    }
    // One more attempt, made without waiting for the retry delay. There is no loop, so a disk that
    // stays full cannot hold up the caller forever.
    if (!unsaved_) return;
    retry();
    if (writer_) {
        writer_->flush();
        takeWriterOutcomes();
    }
}

void SaveStore::takeWriterOutcomes() {
    // Moved out while they are read: a notice may save, and so come back here.
    std::vector<std::string> outcomes = std::move(outcomes_);
    writer_->takeOutcomes(outcomes);
    for (const std::string& outcome : outcomes)
        recordOutcome(outcome);
    outcomes_ = std::move(outcomes);
}

// The maps are separate, so one key may exist under several types at once; All asks whether any of
// them has it.
bool SaveStore::hasKey(std::string_view key, DataType type) const {
    switch (type) {
    case DataType::Boolean:
        return Storage.boolData.contains(key);
    case DataType::Integer:
        return Storage.intData.contains(key);
    case DataType::Float:
        return Storage.floatData.contains(key);
    case DataType::String:
        return Storage.stringData.contains(key);
    case DataType::All:
        return Storage.boolData.contains(key) || Storage.intData.contains(key) ||
               Storage.floatData.contains(key) || Storage.stringData.contains(key);
    }
    return false;
}

// The return value of write is ignored here because a failed write stays marked as unsaved and is
// retried from endOfFrame.
template <class Value>
void SaveStore::set(OrderedMap<Value>& map, std::vector<std::uint32_t>& changedPlaces, std::string_view key,
                    Value value) {
    // Read before the call, since a changed size afterwards is what tells a new entry from an
    // overwritten one.
    const std::size_t before = map.size();
    const std::size_t place = map.set(key, std::move(value));
    changes_.set(changedPlaces, place, map.size() != before);
    write();
}

void SaveStore::setBool(std::string_view key, bool value) {
    set(Storage.boolData, changes_.boolData, key, value);
}

void SaveStore::setInt(std::string_view key, std::int32_t value) {
    set(Storage.intData, changes_.intData, key, value);
}

void SaveStore::setFloat(std::string_view key, float value) {
    set(Storage.floatData, changes_.floatData, key, value);
}

void SaveStore::setString(std::string_view key, std::string_view value) {
    set(Storage.stringData, changes_.stringData, key, std::string(value));
}

// Looks in the map of its own type only: a key stored as an integer still yields the default here.
// The other getters work alike.
bool SaveStore::getBool(std::string_view key, bool defaultValue) const {
    const bool* v = Storage.boolData.find(key);
    return v ? *v : defaultValue;
}

std::int32_t SaveStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    const std::int32_t* v = Storage.intData.find(key);
    return v ? *v : defaultValue;
}

float SaveStore::getFloat(std::string_view key, float defaultValue) const {
    const float* v = Storage.floatData.find(key);
    return v ? *v : defaultValue;
}

std::string SaveStore::getString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = Storage.stringData.find(key);
    return v ? *v : std::string(defaultValue);
}

// Removes the key from the first map that has it, in the order below, and leaves a namesake of
// another type alone. It starts no write, so the removal reaches the file with the next one.
void SaveStore::deleteKey(std::string_view key) {
    changes_.whole = true; // the places of the entries after it move
    if (Storage.boolData.erase(key)) return;
    if (Storage.floatData.erase(key)) return;
    if (Storage.intData.erase(key)) return;
    Storage.stringData.erase(key);
}

void SaveStore::deleteAll() {
    Storage = GameDataClass();
    // Goes through save rather than write because save marks everything as changed; the change
    // list cannot describe emptied maps.
    save();
}

} // namespace sw
