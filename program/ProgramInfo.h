#pragma once

// What every Kestrel program answers before it opens a window, a display or a port.

// Answers --version with the program's name and version ("kestrel-service 3.30") when it is among
// the arguments before any "--". Returns true when it answered: the program then ends with exit
// status 0.
bool AnswerVersion(int argc, char** argv, const char* program);

// Answers --help (or -h) with `usage` on standard output, and --version with the program's name
// and version ("kestrel-cli 3.30"), when one of them is among the arguments before any "--".
// Returns true when it answered: the program then ends with exit status 0.
bool AnswerHelpOrVersion(int argc, char** argv, const char* program, const char* usage);

// The version text shown on the About page and by --version: "3.30".
const char* KestrelVersion();
