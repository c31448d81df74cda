#pragma once

#include <string>
#include <vector>

// Writes the log to `path` in Windows-1251, each line ending in CR LF, replacing the file.
// A regular file (or a new name) gets the text in a temporary file beside it first, renamed over
// it only when whole, so a failed save leaves the old file as it was. A symbolic link is followed
// and the file it points at is replaced that way in its own folder; a device or a FIFO is written
// through as it stands. Returns false with `error` set (naming the file, the step that failed
// and the system's reason) when the log cannot be written.
bool SaveTestLog(const std::vector<std::string>& lines, const std::string& path,
                 std::string& error);
