// Writes the save file off the main thread, so a frame never waits for the storage device.
//
// The store hands over the record once per frame (at the frame's end) and the writer copies its
// entries; turning them into the file's text and replacing the file with it (see replaceFile)
// happen on the writer's thread. A record handed over while an earlier one is still being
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

    // Hands over the next content of the file (copied here).
    void submit(const GameDataClass& data);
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
    // Turns `writing_` into text and writes it; records the outcome. Called without the lock.
    void writeTaken();

    Write write_;
    mutable std::mutex mutex_;
    std::condition_variable wake_; // work waits, or the writer stops
    std::condition_variable idle_; // nothing waits and nothing is being written
    GameDataEntries waiting_;      // handed over, not yet taken (when hasWaiting_)
    GameDataEntries writing_;      // taken by the thread; the two swap, keeping their storage
    std::string bytes_;            // the text of writing_, reused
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
