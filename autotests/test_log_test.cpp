// Saving the test log: Windows-1251, CR LF, and nothing half-written.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>

#include "ScratchFolder.h"
#include "TestLog.h"

namespace {

class TestLogTest : public ::testing::Test {
  protected:
    ScratchFolder folder;
    std::string error;
};

// The expected bytes are the Windows-1251 form of the three lines, each ending in CR LF, the
// single-blank line included; the Latin text and the digit pass through unchanged.
TEST_F(TestLogTest, WritesWindows1251WithCrLfReplacingTheFile) {
    const auto path = folder / "log.txt";
    // The old content is longer than the new log, so a write that did not replace the whole file
    // would leave its tail after the new bytes, and the exact comparison below would catch it.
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
    // Zero lines still create the file, and with no line there is no CR LF either, so its size is
    // 0.
    ASSERT_TRUE(SaveTestLog({}, path, error));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST_F(TestLogTest, AFolderThatDoesNotExistIsNamedInTheError) {
    const auto path = folder / "no-such-folder" / "log.txt";
    // The message must carry both the full path and the system's own text for the missing folder.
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
    // 16 bytes is less than the first line alone (100 'x' plus CR LF), so the save is cut off
    // part-way through its first line.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = SaveTestLog({std::string(100, 'x'), "more"}, path, error);
    // The old limit is restored before any expectation runs, so a failed check cannot leave later
    // tests under 16 bytes.
    setrlimit(RLIMIT_FSIZE, &previous);
    EXPECT_FALSE(saved);
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    // "old" unchanged and one file in the folder: the partly written temporary file was removed,
    // and the target was never touched.
    EXPECT_EQ(ScratchFolder::Read(path), "old");
    EXPECT_EQ(folder.fileCount(), 1u);
}

TEST_F(TestLogTest, ASymbolicLinkIsFollowedAndItsTargetReplacedInItsOwnFolder) {
    std::filesystem::create_directories(folder / "elsewhere");
    const auto target = folder / "elsewhere" / "kept.log";
    std::ofstream(target) << "old";
    // Only owner read and write are set, so the check at 352 can tell whether the replacement took
    // the old file's mode or a default one.
    std::filesystem::permissions(
        target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const auto link = folder / "log.txt";
    // The link's target is relative, resolved from the link's folder; the save must write beside
    // the target, and the count at 355 expects only kept.log there, with no temporary left.
    std::filesystem::create_symlink("elsewhere/kept.log", link);
    ASSERT_TRUE(SaveTestLog({"line"}, link, error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link stays a link";
    EXPECT_EQ(ScratchFolder::Read(target), "line\r\n");
    EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << "the replaced file keeps its permissions";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "elsewhere"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(TestLogTest, ALinkToANameNotYetThereCreatesThatFile) {
    const auto link = folder / "log.txt";
    // The link points to a file that does not exist yet; the save must create it through the link
    // rather than turn the link into a plain file.
    std::filesystem::create_symlink(folder / "new.log", link);
    ASSERT_TRUE(SaveTestLog({"line"}, link, error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ScratchFolder::Read(folder / "new.log"), "line\r\n");
}

TEST_F(TestLogTest, AFifoIsWrittenThroughAndStaysAFifo) {
    const auto fifo = folder / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for reading blocks until a writer opens it, so the reader runs on its own
    // thread while the loop below retries the save.
    auto reader = std::async(std::launch::async, [&] { return ScratchFolder::Read(fifo); });
    // The reader opens the FIFO first; a save with nobody reading is refused, not left hanging.
    bool saved = false;
    // 200 tries 10 ms apart give the reader about two seconds to open its end.
    for (int attempt = 0; attempt < 200 && !saved; ++attempt) {
        saved = SaveTestLog({"line"}, fifo, error);
        if (!saved) usleep(10000);
    }
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(reader.get(), "line\r\n");
    struct stat status {};
    ASSERT_EQ(lstat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST_F(TestLogTest, AFifoNobodyReadsIsReportedAtOnce) {
    const auto fifo = folder / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // With no reader, the save returns false straight away instead of blocking, and the message
    // names the opening step as the one that failed.
    EXPECT_FALSE(SaveTestLog({"line"}, fifo, error));
    EXPECT_NE(error.find("открытие"), std::string::npos) << error;
}

TEST_F(TestLogTest, ACharacterDeviceIsWrittenThroughAndStaysADevice) {
    const auto device = folder / "null";
    // The same device as /dev/null, made here so that no real device is at stake.
    if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "making a device node needs root";
    // Nothing is read back: the node is the null device, so only the save's result and the node's
    // type are checked.
    ASSERT_TRUE(SaveTestLog({"line"}, device, error)) << error;
    struct stat status {};
    ASSERT_EQ(lstat(device.c_str(), &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode)) << "the device is not replaced by a plain file";
    // The device node is still the only entry in the folder, so no temporary file was left behind.
    EXPECT_EQ(folder.fileCount(), 1u);
}

TEST_F(TestLogTest, AFailedSaveNamesTheStepThatFailed) {
    // /proc takes no new files: the temporary file is what cannot be made, and the message
    // says so rather than blaming the chosen file.
    EXPECT_FALSE(SaveTestLog({"line"}, "/proc/version", error));
    // The error names the chosen file and, separately, the folder where the temporary file could
    // not be created.
    EXPECT_NE(error.find("/proc/version"), std::string::npos) << error;
    EXPECT_NE(error.find("создание временного файла в папке /proc"), std::string::npos) << error;
}

TEST_F(TestLogTest, AFolderIsRefusedAsOne) {
    // A folder given as the log is refused with the system's text for a directory, and the folder
    // is left where it was.
    EXPECT_FALSE(SaveTestLog({"line"}, folder.path(), error));
    EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
}

}  // namespace
