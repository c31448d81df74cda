// Saving the test log: Windows-1251, CR LF, and nothing half-written.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>

#include "ScratchFolder.h"
#include "TestLog.h"

namespace {

class TestLogTest : public ::testing::Test {
  protected:
    ScratchFolder folder;
    std::string error;
};

TEST_F(TestLogTest, WritesWindows1251WithCrLfReplacingTheFile) {
    const auto path = folder / "log.txt";
    std::ofstream(path) << "an older, longer file that must be replaced entirely";
    ASSERT_TRUE(
        SaveTestLog({"Тест Velkor VK4410T", " ", "Общее количество ошибок: 0"}, path, error))
        << error;
    EXPECT_EQ(ScratchFolder::Read(path),
              "\xD2\xE5\xF1\xF2 Velkor VK4410T\r\n \r\n\xCE\xE1\xF9\xE5\xE5 \xEA\xEE\xEB\xE8"
              "\xF7\xE5\xF1\xF2\xE2\xEE \xEE\xF8\xE8\xE1\xEE\xEA: 0\r\n");
    EXPECT_EQ(folder.fileCount(), 1u) << "no temporary file is left beside it";
}

TEST_F(TestLogTest, EmptyLogGivesAnEmptyFile) {
    const auto path = folder / "empty.txt";
    ASSERT_TRUE(SaveTestLog({}, path, error));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST_F(TestLogTest, AFolderThatDoesNotExistIsNamedInTheError) {
    const auto path = folder / "no-such-folder" / "log.txt";
    EXPECT_FALSE(SaveTestLog({"line"}, path, error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

TEST_F(TestLogTest, AWriteThatFailsHalfwayLeavesTheOldFileAsItWas) {
    const auto path = folder / "log.txt";
    std::ofstream(path) << "old";
    // Even root cannot write past the file size limit: the write fails part-way.
    signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = SaveTestLog({std::string(100, 'x'), "more"}, path, error);
    setrlimit(RLIMIT_FSIZE, &previous);
    EXPECT_FALSE(saved);
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_EQ(ScratchFolder::Read(path), "old");
    EXPECT_EQ(folder.fileCount(), 1u);
}

}  // namespace
