/*
 * Passes save texts to one thread through a single waiting slot guarded by mutex_. submit() fills
 * the slot, run() empties it and writes, and errors collect until takeErrors() fetches them.
 */
#include "game/save/save_writer.h"

#include <utility>

namespace sw {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define SALTWAKE_SAVE_WRITER_THREAD 0
#else
#define SALTWAKE_SAVE_WRITER_THREAD 1
#endif

SaveWriter::SaveWriter(Write write) : write_(std::move(write)) {
#if SALTWAKE_SAVE_WRITER_THREAD
    thread_ = std::thread([this] { run(); });
#endif
}

SaveWriter::~SaveWriter() {
#if SALTWAKE_SAVE_WRITER_THREAD
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
#endif
}

void SaveWriter::submit(std::string bytes) {
#if SALTWAKE_SAVE_WRITER_THREAD
    {
        std::lock_guard lock(mutex_);
        waiting_ = std::move(bytes);
    }
    wake_.notify_one();
#else
    std::string error = write_(bytes);
    std::lock_guard lock(mutex_);
    ++writes_;
    if (!error.empty()) errors_.push_back(std::move(error));
#endif
}

void SaveWriter::flush() {
    std::unique_lock lock(mutex_);
    // Both tests are needed: the slot is already empty while its text is still being written.
    idle_.wait(lock, [this] { return !waiting_ && !writing_; });
}

std::vector<std::string> SaveWriter::takeErrors() {
    std::lock_guard lock(mutex_);
    return std::exchange(errors_, {});
}

int SaveWriter::writes() const {
    std::lock_guard lock(mutex_);
    return writes_;
}

void SaveWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return waiting_ || stop_; });
        // The slot is checked rather than stop_, so a text handed over just before destruction is
        // still written.
        if (!waiting_) return; // stopping with nothing left to write
        std::string bytes = std::move(*waiting_);
        waiting_.reset();
        writing_ = true;
        // Unlocked during the write, so submit() never waits for the disk.
        lock.unlock();
        std::string error = write_(bytes);
        lock.lock();
        writing_ = false;
        ++writes_;
        if (!error.empty()) errors_.push_back(std::move(error));
        // A text that arrived during the write keeps flush() waiting for another round.
        if (!waiting_) idle_.notify_all();
    }
}

} // namespace sw
