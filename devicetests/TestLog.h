#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

// The file a save lands in: the path given itself, or, through symbolic links, the name the
// last link points at (which need not exist yet). `status` is set when that file exists.
struct SaveTarget {
    std::string path;
    std::optional<struct stat> status;
};

// A log written line by line as a run goes, so that a long run keeps no lines in memory. It lands
// where SaveTestLog puts a log, and only when kept: a regular file (or a new name) is written to
// a temporary file beside it and renamed over it by keep(), so until then (and for good when it
// is not kept) the old file stays as it was; a device or a FIFO is written through.
class TestLogFile {
  public:
    TestLogFile() = default;
    ~TestLogFile();  // not kept: the temporary file goes
    TestLogFile(const TestLogFile&) = delete;
    TestLogFile& operator=(const TestLogFile&) = delete;

    // Returns false with `error` set when the log cannot be written there.
    bool open(const std::string& path, std::string& error);
    // One line (UTF-8) in Windows-1251 with CR LF. False once a write has failed.
    bool append(const std::string& line);
    // Puts the log in its place. Returns false with `error` set (naming the file, the step that
    // failed and the system's reason) when it could not be written whole.
    bool keep(std::string& error);

  private:
    bool openThrough(std::string& error);
    bool openTemporary(const SaveTarget& target, std::string& error);

    std::string shown_;      // the name the user gave
    std::string target_;     // the file it lands in
    std::string temporary_;  // the file written meanwhile; "" when written through
    int descriptor_ = -1;
    int writeError_ = 0;
};

// Writes the log to `path` in Windows-1251, each line ending in CR LF, replacing the file.
// A regular file (or a new name) gets the text in a temporary file beside it first, renamed over
// it only when whole, so a failed save leaves the old file as it was. A symbolic link is followed
// and the file it points at is replaced that way in its own folder; a device or a FIFO is written
// through as it stands. Returns false with `error` set (naming the file, the step that failed
// and the system's reason) when the log cannot be written.
bool SaveTestLog(const std::vector<std::string>& lines, const std::string& path,
                 std::string& error);
