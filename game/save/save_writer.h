// Writes the save file off the main thread, so a frame never waits for the storage device.
//
// The store hands over the record once per frame (at the frame's end): the values that changed
// since the last handoff, or, when keys came or went, a copy of all its entries. Turning the
// record into the file's text and replacing the file with it (see replaceFile) happen on the
// writer's thread. A record handed over while an earlier one is still being
// written waits; a newer one replaces a waiting one, since only the latest frame end matters.
// The file therefore always holds the text of some frame end. Each finished write leaves an
// outcome for the store, which retries a failed one. Without threads (the web build) each record
// is written at once, on the calling thread.
//
// Waking a sleeping thread costs the waking thread several microseconds (on a phone or a virtual
// machine, a message to another core), a good part of a game frame. So while records keep
// coming the writer looks for one every kWriterPoll by itself, and a handoff wakes nobody; only
// after kWriterPollsBeforeSleep looks in a row find nothing does it sleep until the next handoff
// wakes it. flush() always wakes it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "game/save/game_data_changes.h"
#include "game/save/game_data_class.h"

namespace sw {

// How often a writer that is not asleep looks for a record: about one frame at 60 frames a
// second, so a frame's changes are on their way to the device by the end of the next one.
inline constexpr std::chrono::milliseconds kWriterPoll{16};
// Looks in a row that find nothing before the writer sleeps: about five seconds without a save.
inline constexpr int kWriterPollsBeforeSleep = 300;

class SaveWriter {
public:
    // Writes the bytes as the whole file; returns an empty text on success, else what failed.
    using Write = std::function<std::string(std::string_view bytes)>;

    explicit SaveWriter(Write write);
    // Writes what is still waiting, then stops the thread.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Hands over the next content of the file: the values at the changed places (copied here), or
    // a copy of all of it when the changes say so, when the map sizes differ from the last
    // handoff's, or at the first handoff.
    void submit(const GameDataClass& data, const GameDataChanges& changes);
    // Blocks until everything handed over is written (quitting, hiding the page).
    void flush();
    // Replaces `outcomes` with one per write finished since the last call, oldest first: an empty
    // text for a write that succeeded, else what failed. The vector's old storage goes to the
    // writer for its next outcomes, so taking them allocates nothing.
    void takeOutcomes(std::vector<std::string>& outcomes);
    // Whether a record waits or is being written.
    bool busy() const;
    // How many records were written (successfully or not) so far.
    int writes() const;

private:
    void run();
    // Brings `writing_` up to what was handed over. Called with the lock.
    void take();
    // Turns `writing_` into text and writes it; records the outcome. Called without the lock.
    void writeTaken();

    Write write_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;         // work waits, or the writer stops
    std::condition_variable idle_;         // nothing waits and nothing is being written
    GameDataEntries waiting_;              // a whole record handed over, not yet taken (when wholeWaiting_)
    GameDataChangedValues changedWaiting_; // values handed over since, for the record taken last
    GameDataEntries writing_;              // the record as last taken: the thread's own
    std::size_t sizes_[4] = {};            // the map sizes of the record as handed over
    bool holdsRecord_ = false;             // a whole record was handed over (then only changes may follow)
    bool wholeWaiting_ = false;
    std::string bytes_; // the text of writing_, reused
    bool hasWaiting_ = false;
    bool writingNow_ = false;
    bool asleep_ = false; // the thread waits for a wake, not for its next look
    bool hurry_ = false;  // someone waits in flush(): the thread is woken, not left to look
    bool stop_ = false;
    int writes_ = 0;
    std::vector<std::string> outcomes_;
    std::thread thread_; // last: starts once the members above exist
};

} // namespace sw
