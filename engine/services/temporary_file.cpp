#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/services/services.h"

namespace sw {

namespace {

int openExclusive(const std::filesystem::path& path, unsigned mode) {
    for (;;) {
        // O_EXCL with O_NOFOLLOW: only a brand-new regular file is ever opened, never a link's
        // target; O_NONBLOCK: should anything else be there, the open can never wait on it.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                              static_cast<mode_t>(mode));
        if (fd >= 0 || errno != EINTR) return fd;
    }
}

} // namespace

int createTemporaryFile(const std::filesystem::path& path, std::error_code& error, unsigned mode) {
    error.clear();
    int fd = openExclusive(path, mode);
    if (fd < 0 && errno == EEXIST) {
        // A leftover of an earlier attempt, or something planted there (a FIFO, a link). The
        // name is ours, so whatever it is goes (a link itself, never its target), except a
        // folder, which could hold someone's files.
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            error = std::make_error_code(std::errc::is_a_directory);
            return -1;
        }
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            error = {errno, std::generic_category()};
            return -1;
        }
        fd = openExclusive(path, mode);
    }
    if (fd < 0) {
        error = {errno, std::generic_category()};
        return -1;
    }
    return fd;
}

} // namespace sw
