/*
 * Passes save records from the submitting thread to a thread that turns them into text and calls
 * the write function. submit() leaves a whole record or changed values under the mutex, take()
 * merges them into writing_, and writeTaken() works on writing_ without the lock. Built without
 * threads, submit() does all of this itself before returning.
 */
#include "game/save/save_writer.h"

#include <algorithm>
#include <utility>

#include "game/save/save_json_writer.h"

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

void SaveWriter::submit(const GameDataClass& data, const GameDataChanges& changes) {
    const std::size_t sizes[4] = {data.boolData.size(), data.floatData.size(), data.intData.size(),
                                  data.stringData.size()};
    // Changed values can only be laid over a record with the same keys, so sizes going from 2, 0,
    // 5, 1 to 2, 0, 6, 1 force a whole copy. One key swapped for another leaves the sizes equal,
    // so changes.whole has to report that.
    const bool whole = changes.whole || !holdsRecord_ || !std::equal(sizes, sizes + 4, sizes_);
#if SALTWAKE_SAVE_WRITER_THREAD
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (whole) {
            waiting_.assign(data);
            wholeWaiting_ = true;
            // Kept, these older values would be applied over the newer record in take().
            changedWaiting_.clear();
        } else {
            changedWaiting_.add(data, changes);
        }
        hasWaiting_ = true;
        wake = asleep_;
    }
    if (wake) wake_.notify_one();
#else
    if (whole) {
        waiting_.assign(data);
        wholeWaiting_ = true;
    } else {
        changedWaiting_.add(data, changes);
    }
    take();
    writeTaken();
#endif
    holdsRecord_ = true;
    std::copy(sizes, sizes + 4, sizes_);
}

void SaveWriter::take() {
    if (wholeWaiting_) {
        std::swap(waiting_, writing_);
        wholeWaiting_ = false;
    }
    // Must follow the swap: these values are newer than the whole record.
    changedWaiting_.applyTo(writing_);
    changedWaiting_.clear();
}

void SaveWriter::writeTaken() {
    bytes_.clear();
    appendSaveJson(bytes_, writing_);
    std::string outcome = write_(bytes_);
    std::lock_guard lock(mutex_);
    ++writes_;
    outcomes_.push_back(std::move(outcome));
}

void SaveWriter::flush() {
    std::unique_lock lock(mutex_);
    if (hasWaiting_) {
        hurry_ = true;
        wake_.notify_one();
    }
    idle_.wait(lock, [this] { return !hasWaiting_ && !writingNow_; });
}

void SaveWriter::takeOutcomes(std::vector<std::string>& outcomes) {
    outcomes.clear();
    std::lock_guard lock(mutex_);
    std::swap(outcomes_, outcomes);
}

bool SaveWriter::busy() const {
    std::lock_guard lock(mutex_);
    return hasWaiting_ || writingNow_;
}

int SaveWriter::writes() const {
    std::lock_guard lock(mutex_);
    return writes_;
}

void SaveWriter::run() {
    std::unique_lock lock(mutex_);
    int emptyLooks = 0;
    for (;;) {
        while (!hasWaiting_ && !stop_) {
            if (emptyLooks < kWriterPollsBeforeSleep) {
                // Ends early only for flush() or stopping; a plain handoff is found when the 16 ms
                // run out.
                wake_.wait_for(lock, kWriterPoll, [this] { return hurry_ || stop_; });
                if (!hasWaiting_) ++emptyLooks;
            } else {
                asleep_ = true;
                wake_.wait(lock, [this] { return hasWaiting_ || stop_; });
                asleep_ = false;
            }
        }
        if (!hasWaiting_) return; // stopping with nothing left to write
        emptyLooks = 0;
        // Left set, it would end every later timed wait at once and use up the looks without a
        // pause.
        hurry_ = false;
        take();
        hasWaiting_ = false;
        // Set before unlocking, so flush() cannot return while this record is still unwritten.
        writingNow_ = true;
        lock.unlock();
        writeTaken();
        lock.lock();
        writingNow_ = false;
        if (!hasWaiting_) idle_.notify_all();
    }
}

} // namespace sw
