#include <fcntl.h>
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
        const char* value = std::getenv(std::string(name).c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

std::filesystem::path resolveDataFolder(std::string_view dataDirArgument,
                                        const EnvironmentLookup& environment) {
    if (!dataDirArgument.empty()) return std::filesystem::path(dataDirArgument);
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

bool DataFolder::ensureExists() {
    if (exists_) return true;
    std::error_code error;
    std::filesystem::create_directories(path_, error);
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

bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string& error) {
    const std::filesystem::path temporary = target.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create '" + temporary.string() + "': " + std::strerror(errno);
        return false;
    }
    auto fail = [&](const std::string& what) {
        error = what + " '" + temporary.string() + "': " + std::strerror(errno);
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    };
    std::size_t written = 0;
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
    return true;
}

} // namespace sw
