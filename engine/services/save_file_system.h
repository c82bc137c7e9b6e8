// The few file operations the save store needs, behind an interface so tests can make any one of
// them fail (or stop the process right after it) and check that the save file survives.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

namespace sw {

class SaveFileSystem {
public:
    virtual ~SaveFileSystem() = default;

    virtual bool exists(const std::string& path) = 0;
    // Reads the whole file; fails with std::errc::file_too_large when it holds more than maxBytes,
    // with notARegularFile() for anything but a regular file.
    virtual std::error_code readAll(const std::string& path, std::size_t maxBytes, std::string& out) = 0;

    // Creates the file new for writing (a temporary of the caller's own): whatever stands at the
    // name is replaced, never written into, followed or waited on. handle receives an id for the
    // calls below.
    virtual std::error_code openForWrite(const std::string& path, int& handle) = 0;
    // Writes up to bytes.size() bytes; written receives how many went (possibly fewer).
    virtual std::error_code write(int handle, std::string_view bytes, std::size_t& written) = 0;
    // Blocks until the file's content is on the storage device.
    virtual std::error_code sync(int handle) = 0;
    virtual std::error_code close(int handle) = 0;
    // Replaces `to` by `from` in one step: a reader sees the old or the new file, never a mix.
    virtual std::error_code rename(const std::string& from, const std::string& to) = 0;
    virtual std::error_code remove(const std::string& path) = 0;
    // Makes a rename inside the folder durable. Best effort: some file systems cannot.
    virtual std::error_code syncFolder(const std::string& folder) = 0;
};

// The real thing, on POSIX calls (also what the web build's file store offers).
class PosixSaveFileSystem final : public SaveFileSystem {
public:
    bool exists(const std::string& path) override;
    std::error_code readAll(const std::string& path, std::size_t maxBytes, std::string& out) override;
    std::error_code openForWrite(const std::string& path, int& handle) override;
    std::error_code write(int handle, std::string_view bytes, std::size_t& written) override;
    std::error_code sync(int handle) override;
    std::error_code close(int handle) override;
    std::error_code rename(const std::string& from, const std::string& to) override;
    std::error_code remove(const std::string& path) override;
    std::error_code syncFolder(const std::string& folder) override;
};

// The error of reading or writing something that is not a regular file (a FIFO, a device, a
// folder): such a path is refused, never opened blocking.
std::error_code notARegularFile();

// A shared real file system (it holds no state).
SaveFileSystem& defaultSaveFileSystem();

} // namespace sw
