/*
 * Judges what a path names and writes text to it in the way that suits its kind. stateOutProblem
 * answers before any work is done and writeStateOut asks again when writing; both use typeAt and
 * stateOutTargetOf, so they apply the same rules. Files go through writeFileAtomically at the end
 * of their links, while pipes and character devices are opened and written in place.
 */
#include "app/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/services/services.h"

namespace sw {

// Masks the type bits itself, so a whole st_mode may be passed; 0, for nothing there, counts as a
// file to be created.
StateOutTarget stateOutTargetOf(unsigned fileType) {
    switch (fileType & S_IFMT) {
    case 0:
    case S_IFREG:
        return StateOutTarget::File;
    case S_IFIFO:
    case S_IFCHR:
        return StateOutTarget::Stream;
    default:
        return StateOutTarget::Refused;
    }
}

namespace {

const char* kindName(unsigned fileType) {
    switch (fileType & S_IFMT) {
    case S_IFBLK:
        return "a block device";
    case S_IFDIR:
        return "a folder";
    case S_IFSOCK:
        return "a socket";
    default:
        return "not a file";
    }
}

// The type bits of what the path names (links followed); 0 when nothing is there. False when it
// cannot be told (a link to nowhere, a folder that cannot be searched).
bool typeAt(const std::string& path, unsigned& fileType, std::string& error) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        fileType = info.st_mode & S_IFMT;
        return true;
    }
    // Kept at once, because the lstat below may overwrite errno.
    const int why = errno;
    struct stat link {};
    // stat reports ENOENT both for an absent name and for a link whose target is gone. lstat looks
    // at the link itself, so only when it fails too is the name free.
    if (why == ENOENT && ::lstat(path.c_str(), &link) != 0) {
        fileType = 0;
        return true;
    }
    error = "saltwake: --state-out " + path + ": " +
            (why == ENOENT ? std::string("a link to nothing") : std::strerror(why));
    return false;
}

// Opens without O_CREAT or O_TRUNC, as the target is a pipe or device that already exists.
bool writeInto(const std::string& path, std::string_view text, std::string& error) {
    // No O_NONBLOCK: a pipe named on purpose waits for its reader.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    bool ok = fd >= 0;
    while (ok && !text.empty()) {
        // A write may take only part of the text: if 65536 of 100000 bytes go in, the next turn
        // sends the remaining 34464.
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) text.remove_prefix(std::size_t(n));
    }
    // The message is made before close, which could change errno.
    if (!ok) error = "saltwake: cannot write " + path + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return ok;
}

} // namespace

std::string stateOutProblem(const std::string& path) {
    unsigned type = 0;
    std::string error;
    if (!typeAt(path, type, error)) return error;
    if (stateOutTargetOf(type) != StateOutTarget::Refused) return {};
    return "saltwake: --state-out " + path + " is " + kindName(type) +
           "; it writes only to a file, a pipe or a character device";
}

bool writeStateOut(const std::string& path, std::string_view text, std::string& error) {
    // Asked again at the end: what is at the path may have changed during the run.
    unsigned type = 0;
    if (!typeAt(path, type, error)) return false;
    switch (stateOutTargetOf(type)) {
    case StateOutTarget::Refused:
        error = stateOutProblem(path);
        return false;
    case StateOutTarget::Stream:
        return writeInto(path, text, error);
    case StateOutTarget::File:
        break;
    }
    std::string why;
    if (!writeFileAtomically(throughLinks(path), text, why)) {
        error = "saltwake: cannot write " + path + ": " + why;
        return false;
    }
    return true;
}

std::filesystem::path throughLinks(const std::filesystem::path& path) {
    std::error_code error;
    // A name with nothing behind it is no link either, so a new file keeps the path as given.
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return path;
    // canonical needs an existing target; if it fails, the path itself is returned.
    std::filesystem::path target = std::filesystem::canonical(path, error);
    return error ? path : target;
}

} // namespace sw
