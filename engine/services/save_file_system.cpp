/*
 * Carries out single file steps on POSIX calls and turns their failures into error codes. The
 * class keeps no state, so the order is up to the caller: a durable replacement goes through
 * openForWrite, write until all bytes are out, sync, close, rename and syncFolder. Interrupted
 * calls are mostly repeated here through retry.
 */
#include "engine/services/save_file_system.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/services/services.h"

namespace sw {

namespace {

// Call it right after the failing call, before a clean-up such as close can change errno.
std::error_code lastError() {
    return {errno, std::generic_category()};
}

// Retries a call that a signal interrupted.
template <typename Call>
auto retry(Call call) {
    // Repeating a write cannot duplicate bytes: one interrupted after writing some returns their
    // count, not EINTR.
    for (;;) {
        auto result = call();
        if (result >= 0 || errno != EINTR) return result;
    }
}

class FileKindCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "file kind"; }
    std::string message(int) const override { return "not a regular file"; }
};

} // namespace

std::error_code notARegularFile() {
    // An error_code keeps a pointer to its category and compares it by address, so there must be
    // one object that lives on. The value 1 is nonzero, which makes the code test as a failure.
    static const FileKindCategory category;
    return {1, category};
}

SaveFileSystem& defaultSaveFileSystem() {
    static PosixSaveFileSystem fileSystem;
    return fileSystem;
}

bool PosixSaveFileSystem::exists(const std::string& path) {
    struct stat info {};
    // Follows links and accepts any kind of entry, folders included; any stat failure counts as
    // absent.
    return ::stat(path.c_str(), &info) == 0;
}

std::error_code PosixSaveFileSystem::readAll(const std::string& path, std::size_t maxBytes,
                                             std::string& out) {
    out.clear();
    // Non-blocking, so a FIFO at the path cannot stall the start; only regular files are read.
    const int fd = retry([&] { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); });
    if (fd < 0) return lastError();
    std::error_code error;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = lastError();
    } else if (!S_ISREG(info.st_mode)) {
        error = notARegularFile();
    } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        error = std::make_error_code(std::errc::file_too_large);
    } else {
        // Reserved only after the size check, so maxBytes also bounds this allocation.
        out.reserve(static_cast<std::size_t>(info.st_size));
        char buffer[16384];
        for (;;) {
            const ssize_t got = retry([&] { return ::read(fd, buffer, sizeof buffer); });
            if (got < 0) {
                error = lastError();
                break;
            }
            if (got == 0) break;
            out.append(buffer, static_cast<std::size_t>(got));
            // A file of exactly maxBytes passes; out may exceed the limit by up to one buffer
            // before this stops it.
            if (out.size() > maxBytes) { // the file grew while we read it
                error = std::make_error_code(std::errc::file_too_large);
                break;
            }
        }
    }
    ::close(fd);
    // An empty file also gives an empty out, so only the returned code tells the two apart.
    if (error) out.clear();
    return error;
}

std::error_code PosixSaveFileSystem::openForWrite(const std::string& path, int& handle) {
    std::error_code error;
    handle = createTemporaryFile(path, error);
    return error;
}

// Makes one successful write at most, so the caller must loop, passing the rest of the bytes after
// each short count.
std::error_code PosixSaveFileSystem::write(int handle, std::string_view bytes, std::size_t& written) {
    written = 0;
    const ssize_t put = retry([&] { return ::write(handle, bytes.data(), bytes.size()); });
    if (put < 0) return lastError();
    written = static_cast<std::size_t>(put);
    return {};
}

std::error_code PosixSaveFileSystem::sync(int handle) {
    return retry([&] { return ::fsync(handle); }) != 0 ? lastError() : std::error_code();
}

// The handle must not be used again, even when this returns an error.
std::error_code PosixSaveFileSystem::close(int handle) {
    // Never retried: after an interrupted close the descriptor is gone on Linux.
    return ::close(handle) != 0 ? lastError() : std::error_code();
}

// Both paths must be on the same file system, or the call fails.
std::error_code PosixSaveFileSystem::rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) != 0 ? lastError() : std::error_code();
}

// Removes a link itself, not its target; a missing path is an error.
std::error_code PosixSaveFileSystem::remove(const std::string& path) {
    return ::unlink(path.c_str()) != 0 ? lastError() : std::error_code();
}

// An empty name fails here, so a caller must pass "." for the working folder.
std::error_code PosixSaveFileSystem::syncFolder(const std::string& folder) {
    const int fd = retry([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0) return lastError();
    std::error_code error;
    if (retry([&] { return ::fsync(fd); }) != 0) error = lastError();
    ::close(fd);
    return error;
}

} // namespace sw
