#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

// A folder of the running test's own, removed with everything in it at the end, also when the
// test fails. One level under the temporary folder, named after the process and the test.
class ScratchFolder {
  public:
    ScratchFolder() : path_(std::filesystem::temp_directory_path() / OwnName()) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    const std::filesystem::path& path() const { return path_; }

    std::size_t fileCount() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(path_),
                                                      std::filesystem::directory_iterator()));
    }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream stream(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(stream)),
                           std::istreambuf_iterator<char>());
    }

  private:
    // "kestrel-PID-Suite.Test" with the slashes of a parameterised test's name as dashes, so
    // the name is one folder, not a folder in a folder that would stay behind.
    static std::string OwnName() {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "kestrel-" + std::to_string(getpid()) + "-" + test->test_suite_name() +
                           "." + test->name();
        for (char& c : name)
            if (c == '/') c = '-';
        return name;
    }

    std::filesystem::path path_;
};
