#pragma once

#include <string>

// The customer display test text: 120 characters (Latin, then Cyrillic capitals and small
// letters with Є Ї є ї), written twice, so every window of 20 characters is whole.
extern const char* const kDisplayAlphabet;  // the 120 characters once, UTF-8
constexpr int kDisplayWindows = 120;
constexpr int kDisplayWindowLength = 20;

// Window `index` (0 .. 119) in Windows-1251.
std::string DisplayWindow(int index);
