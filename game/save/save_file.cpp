/*
 * Replaces and loads the save file, reporting failures as text, where an empty text means success.
 * A replacement goes through a temporary file in a strict order: write, sync, close, move the old
 * file aside if asked, rename. The first problem skips the steps that would touch the old file,
 * though the handle is still closed. Loading tells a missing file from a damaged one and keeps
 * whatever entries the reader recovered.
 */
#include "game/save/save_file.h"

#include "game/save/save_json_reader.h"
#include "game/save/save_json_writer.h"

namespace sw {

namespace {

// "save/a.json" gives "save" and "a.json" gives ".". "/a.json" needs its own case, since cutting
// at slash 0 would leave an empty text instead of the root.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string failure(const char* what, const std::string& path, std::error_code error) {
    return std::string(what) + " " + path + ": " + error.message();
}

} // namespace

std::string replaceFile(SaveFileSystem& fs, const std::string& path, std::string_view bytes,
                        KeepAside* aside) {
    const std::string temporary = path + ".tmp";
    int handle = -1;
    if (auto error = fs.openForWrite(temporary, handle)) return failure("cannot create", temporary, error);

    std::string problem;
    std::string_view rest = bytes;
    // One write may take only part of the bytes: if 4 of 10 are accepted, the next pass offers the
    // other 6. Zero bytes without an error counts as a full device, or the loop would never end.
    while (!rest.empty() && problem.empty()) {
        std::size_t written = 0;
        if (auto error = fs.write(handle, rest, written)) {
            problem = failure("cannot write", temporary, error);
        } else if (written == 0) {
            problem = failure("cannot write", temporary, std::make_error_code(std::errc::no_space_on_device));
        }
        rest.remove_prefix(written);
    }
    // Must come before the rename, or a crash could leave the final name on text that never
    // reached the device.
    if (problem.empty()) {
        if (auto error = fs.sync(handle)) problem = failure("cannot flush", temporary, error);
    }
    // A failed close can mean the data never reached the device (network file systems report
    // late), so it fails the write too.
    if (auto error = fs.close(handle); error && problem.empty())
        problem = failure("cannot close", temporary, error);
    if (problem.empty() && aside) {
        aside->path = keepAside(fs, path, aside->error);
        if (aside->path.empty()) problem = aside->error;
    }
    if (problem.empty()) {
        if (auto error = fs.rename(temporary, path)) {
            // A true result from rename is an error, so the path is cleared only once the old file
            // is back. If that fails too, the path still tells where the old file lies.
            problem = failure("cannot replace", path, error);
            // Put the old file back rather than leave no file at all.
            if (aside && !aside->path.empty() && !fs.rename(aside->path, path)) aside->path.clear();
        }
    }
    if (!problem.empty()) {
        fs.remove(temporary); // the old file is untouched; only the attempt goes
        return problem;
    }
    fs.syncFolder(folderOf(path)); // the new name is already visible; this only makes it durable
    return {};
}

std::string saveJsonFile(SaveFileSystem& fs, const std::string& path, const GameDataClass& data) {
    return replaceFile(fs, path, toSaveJson(data));
}

LoadedSaveFile loadJsonFile(SaveFileSystem& fs, const std::string& path) {
    LoadedSaveFile loaded;
    if (!fs.exists(path)) return loaded;
    std::string text;
    if (auto error = fs.readAll(path, kMaxSaveFileBytes, text)) {
        loaded.state = LoadedSaveFile::State::Damaged;
        loaded.error = failure("cannot read", path, error);
        return loaded;
    }
    SaveJsonReadResult read = readSaveJson(text);
    loaded.data = std::move(read.data);
    // Counted before the problems are looked at, so a damaged file also reports how many entries
    // were recovered.
    loaded.entries = loaded.data.boolData.size() + loaded.data.floatData.size() + loaded.data.intData.size() +
                     loaded.data.stringData.size();
    if (read.problems.empty()) {
        loaded.state = LoadedSaveFile::State::Read;
        return loaded;
    }
    loaded.state = LoadedSaveFile::State::Damaged;
    loaded.error = path + ": " + read.problems.front();
    // Three problems give the first one followed by "(and 2 more)".
    if (read.problems.size() > 1)
        loaded.error += " (and " + std::to_string(read.problems.size() - 1) + " more)";
    return loaded;
}

std::string keepAside(SaveFileSystem& fs, const std::string& path, std::string& error) {
    constexpr int kMaxAsideCopies = 10000;
    for (int n = 1; n <= kMaxAsideCopies; ++n) {
        const std::string aside = path + ".damaged-" + std::to_string(n);
        // Skipping taken names keeps earlier copies: with 1 and 3 present, the file becomes number
        // 2.
        if (fs.exists(aside)) continue;
        if (auto failed = fs.rename(path, aside)) {
            error = failure("cannot move aside", path, failed);
            return {};
        }
        return aside;
    }
    error = "cannot move aside " + path + ": too many damaged copies are kept already";
    return {};
}

} // namespace sw
