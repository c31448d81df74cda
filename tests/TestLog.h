#pragma once

#include <string>
#include <vector>

// Writes the log to `path` in Windows-1251, each line ending in CR LF, replacing the file.
// The text goes to a temporary file beside it first and replaces the old file only when whole,
// so a failed save leaves the old file as it was. Returns false with `error` set (naming the
// file and the system's reason) when the file cannot be written.
bool SaveTestLog(const std::vector<std::string>& lines, const std::string& path,
                 std::string& error);
