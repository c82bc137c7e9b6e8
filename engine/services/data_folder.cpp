/*
 * Picks the per-user data folder, creates it on demand, reads files up to a size limit and
 * replaces files in a crash-safe order. resolveDataFolder turns an argument and the environment
 * into a path, which a DataFolder can hold and create through ensureExists. The read and write
 * functions take full paths and know nothing of DataFolder, so a caller that needs the folder
 * calls ensureExists before writeFileAtomically.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/core/log.h"
#include "engine/services/services.h"

namespace sw {

EnvironmentLookup processEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminated string, which a string_view may not be. The value is copied
        // out because later changes to the environment can invalidate the pointer.
        const char* value = std::getenv(std::string(name).c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

std::filesystem::path resolveDataFolder(std::string_view dataDirArgument,
                                        const EnvironmentLookup& environment) {
    if (!dataDirArgument.empty()) return std::filesystem::path(dataDirArgument);
    // Unset and empty variables both come back as an empty string, so either falls through to the
    // next choice. With XDG_DATA_HOME=data and HOME=/home/u, the relative value is passed over and
    // the result is /home/u/.local/share/saltwake.
    auto lookup = [&](std::string_view name) -> std::string {
        if (!environment) return {};
        return environment(name).value_or(std::string());
    };
    // Relative values of XDG_DATA_HOME are to be ignored, as the base-directory rules say.
    const std::filesystem::path xdg = lookup("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.is_absolute()) return xdg / "saltwake";
    const std::string home = lookup("HOME");
    if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / "saltwake";
    return "saltwake-data";
}

DataFolder::DataFolder(std::filesystem::path path, Log& log) : path_(std::move(path)), log_(log) {}

void syncFolderOnDisk(const std::filesystem::path& folder) {
    // An empty path stands for the working folder; O_DIRECTORY makes the open fail on anything
    // that is not a folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Success is remembered and the disk is not checked again. Failure is not, so later calls try
// again, but only the first failure is logged.
bool DataFolder::ensureExists() {
    if (exists_) return true;
    std::error_code error;
    // One level at a time, so each new folder is synced in its parent.
    std::vector<std::filesystem::path> missing;
    // Collects from the leaf upwards: for /a/b/c with only /a present, missing holds /a/b/c then
    // /a/b, and the loop below walks it backwards to make parents first. A relative path ends at
    // its empty parent; the root is its own parent and needs the break.
    for (std::filesystem::path p = path_; !p.empty() && !std::filesystem::exists(p, error);
         p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend() && !error; ++it) {
        if (!std::filesystem::create_directory(*it, error) || error) break;
        sync_(it->has_parent_path() ? it->parent_path() : std::filesystem::path("."));
    }
    // A plain file at the path also ends here: nothing was missing and error is clear, so the
    // message says "not a folder".
    if (!error && std::filesystem::is_directory(path_, error)) {
        exists_ = true;
        return true;
    }
    if (!reported_) {
        reported_ = true;
        log_.error("Data folder '" + path_.string() + "' cannot be created (" +
                   (error ? error.message() : std::string("not a folder")) +
                   "); nothing will be saved this run. Choose another with --data-dir.");
    }
    return false;
}

// On failure out is empty, even if part of the file was read. On success error keeps whatever the
// caller had in it, so test the result, not the text.
bool readRegularFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& out,
                     std::string& error, bool& missing) {
    out.clear();
    missing = false;
    // Non-blocking, so a FIFO without a writer cannot stall the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        missing = errno == ENOENT || errno == ENOTDIR; // no file, or not even its folder
        error = "cannot open '" + path.string() + "': " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok) {
        error = "cannot read '" + path.string() + "': " + std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        ok = false;
        error = "'" + path.string() + "' is not a regular file";
    } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        ok = false;
        error = "'" + path.string() + "' is too large";
    }
    char buffer[4096];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            error = "cannot read '" + path.string() + "': " + std::strerror(errno);
        } else if (n == 0) {
            break;
        } else if (out.size() + std::size_t(n) > maxBytes) {
            // The size from fstat may be outdated by now, so the limit is checked before each
            // append: with maxBytes 5000, a first read of 4096 fits, but 1000 more would make 5096
            // and is refused.
            ok = false;
            error = "'" + path.string() + "' is too large";
        } else {
            out.append(buffer, std::size_t(n));
        }
    }
    ::close(fd);
    if (!ok) out.clear();
    return ok;
}

bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string& error,
                         const FolderSync& sync) {
    const std::filesystem::path temporary = target.string() + ".tmp";
    std::error_code created;
    const int fd = createTemporaryFile(temporary, created);
    if (fd < 0) {
        error = "cannot create '" + temporary.string() + "': " + created.message();
        return false;
    }
    // Builds the message before close and unlink, which may overwrite errno. Use it only while fd
    // is still open.
    auto fail = [&](const std::string& what) {
        error = what + " '" + temporary.string() + "': " + std::strerror(errno);
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    };
    struct stat replaced {};
    // Only the read, write and execute bits carry over. With no regular file at the target, the
    // temporary file keeps the mode it was created with.
    if (::stat(target.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode) &&
        ::fchmod(fd, replaced.st_mode & 0777) != 0)
        return fail("cannot set the permissions of");
    std::size_t written = 0;
    // One write may take only part: if 4096 of 10000 bytes went, the next call starts at 4096 with
    // 5904 left. Empty input skips the loop and leaves an empty file.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write");
        }
        written += std::size_t(n);
    }
    // Flush before the rename, or a crash could leave the new name pointing at empty blocks.
    if (::fsync(fd) != 0) return fail("cannot flush");
    // Does not go through fail, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        error = "cannot close '" + temporary.string() + "': " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = "cannot replace '" + target.string() + "': " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    // Without this the rename itself may not survive a power loss.
    if (sync) sync(target.has_parent_path() ? target.parent_path() : std::filesystem::path("."));
    // The folder sync reports nothing back, so true means the rename succeeded.
    return true;
}

} // namespace sw
