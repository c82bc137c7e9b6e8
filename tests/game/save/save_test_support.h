// Shared helpers of the save tests: a scratch folder per test, a file system that counts its
// calls and can fail one of them (or stop the process right after it), and the known save file
// of a first start.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "engine/services/save_file_system.h"

namespace sw::test {

// The save file a first start of the main menu writes: the four defaults and the revive flag,
// with the empty maps as the game writes them.
inline constexpr const char* kFirstStartSaveFile = "{\n"
                                                   "    \"boolData\": {\n"
                                                   "        \"IsHapticOn\": true,\n"
                                                   "        \"IsSoundOn\": true,\n"
                                                   "        \"IsMusicOn\": true,\n"
                                                   "        \"Boat_1BoatBought\": true,\n"
                                                   "        \"ReviveUsed\": false\n"
                                                   "    },\n"
                                                   "    \"floatData\": {\n"
                                                   "\n"
                                                   "    },\n"
                                                   "    \"intData\": {\n"
                                                   "\n"
                                                   "    },\n"
                                                   "    \"stringData\": {\n"
                                                   "\n"
                                                   "    }\n"
                                                   "}\n";

class ScratchFolder {
public:
    ScratchFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() / ("saltwake-save-" + std::to_string(::getpid()) +
                                                          "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            out.push_back(entry.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::filesystem::path path_;
};

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Forwards to the real file system, counting the calls that change files. When `failAt` is the
// number of such a call, that call fails instead (as a full disk would); when `dieAfter` is, the
// process kills itself right after the call returns.
class FaultyFileSystem final : public SaveFileSystem {
public:
    int calls = 0;
    int failAt = 0;
    int dieAfter = 0;
    int renames = 0;
    bool diskFull = false;     // every write fails as on a full disk
    std::string failRenamesTo; // a rename whose target holds this text fails

    bool exists(const std::string& path) override { return real_.exists(path); }
    std::error_code readAll(const std::string& path, std::size_t maxBytes, std::string& out) override {
        return real_.readAll(path, maxBytes, out);
    }
    std::error_code openForWrite(const std::string& path, int& handle) override {
        return step([&] { return real_.openForWrite(path, handle); });
    }
    std::error_code write(int handle, std::string_view bytes, std::size_t& written) override {
        written = 0;
        if (diskFull) return std::make_error_code(std::errc::no_space_on_device);
        // Half at a time, so a write is several calls and can be cut in the middle.
        const std::string_view part = bytes.substr(0, bytes.size() > 1 ? bytes.size() / 2 : bytes.size());
        return step([&] { return real_.write(handle, part, written); });
    }
    std::error_code sync(int handle) override {
        return step([&] { return real_.sync(handle); });
    }
    std::error_code close(int handle) override {
        // A failed close still releases the descriptor, as the real call does.
        if (calls + 1 == failAt) {
            ++calls;
            real_.close(handle);
            return std::make_error_code(std::errc::io_error);
        }
        return step([&] { return real_.close(handle); });
    }
    std::error_code rename(const std::string& from, const std::string& to) override {
        if (!failRenamesTo.empty() && to.find(failRenamesTo) != std::string::npos)
            return std::make_error_code(std::errc::permission_denied);
        return step([&] {
            auto error = real_.rename(from, to);
            if (!error) ++renames;
            return error;
        });
    }
    std::error_code remove(const std::string& path) override {
        return step([&] { return real_.remove(path); });
    }
    std::error_code syncFolder(const std::string& folder) override {
        return step([&] { return real_.syncFolder(folder); });
    }

private:
    template <typename Call>
    std::error_code step(Call call) {
        ++calls;
        if (calls == failAt) return std::make_error_code(std::errc::no_space_on_device);
        std::error_code result = call();
        if (calls == dieAfter) ::kill(::getpid(), SIGKILL);
        return result;
    }

    PosixSaveFileSystem real_;
};

} // namespace sw::test
