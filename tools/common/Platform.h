#pragma once

// What the command-line tools need of the system they run on: one file each
// (PlatformPosix.cpp, PlatformWin32.cpp).

#include <cstdio>
#include <string>

namespace tools {

// The first thing a tool's main does. Linux: a reader that goes away is a failed write to be
// reported, not a signal that ends the tool. Windows: the arguments taken again from the wide
// command line as UTF-8 (so Cyrillic arrives whole, whatever the ANSI code page), and the
// console told that the tool writes UTF-8.
void StartProgram(int& argc, char**& argv);

// Calls `stop` with SIGINT for Ctrl+C (and Ctrl+Break on Windows), SIGTERM for a request to end
// (a closed console window on Windows) and SIGHUP for a closed terminal.
void OnStopRequest(void (*stop)(int signal));

// fopen for a UTF-8 path, which Windows' own fopen reads in the ANSI code page.
std::FILE* OpenFile(const std::string& utf8Path, const char* mode);

// Opens a file for writing, emptied. A FIFO is opened without waiting for a reader (none there
// is an error, ENXIO), then written as any file. nullptr with errno set when it cannot be opened.
std::FILE* OpenForWritingWithoutWaiting(const std::string& utf8Path);

}  // namespace tools
