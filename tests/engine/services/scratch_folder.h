// A fresh, empty folder per test inside the build tree.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

namespace sw::test {

inline std::filesystem::path scratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path path = std::filesystem::path(SALTWAKE_BINARY_DIR) / "test-scratch" /
                                       "services" /
                                       (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

} // namespace sw::test
