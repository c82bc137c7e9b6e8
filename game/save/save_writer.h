// Writes the save file off the main thread, so a frame never waits for the storage device.
//
// The store hands over the whole file text once per frame (at the frame's end); the writer's
// thread replaces the file with it (see replaceFile). A text handed over while an earlier one is
// still being written waits; a newer one replaces a waiting one, since only the latest frame end
// matters. The file therefore always holds the text of some frame end. Without threads (the web
// build) each text is written at once, on the calling thread.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace sw {

class SaveWriter {
public:
    // Writes the bytes as the whole file; returns an empty text on success, else what failed.
    using Write = std::function<std::string(std::string_view bytes)>;

    explicit SaveWriter(Write write);
    // Writes what is still waiting, then stops the thread.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Hands over the next content of the file.
    void submit(std::string bytes);
    // Blocks until everything handed over is written (quitting, hiding the page).
    void flush();
    // What failed in the writes finished since the last call, oldest first.
    std::vector<std::string> takeErrors();
    // How many texts were written (successfully or not) so far.
    int writes() const;

private:
    void run();

    Write write_;
    mutable std::mutex mutex_;
    std::condition_variable wake_; // work waits, or the writer stops
    std::condition_variable idle_; // nothing waits and nothing is being written
    std::optional<std::string> waiting_;
    bool writing_ = false;
    bool stop_ = false;
    int writes_ = 0;
    std::vector<std::string> errors_;
    std::thread thread_; // last: starts once the members above exist
};

} // namespace sw
