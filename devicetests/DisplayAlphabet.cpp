#include "DisplayAlphabet.h"

#include "Windows1251.h"

// The small soft sign stands among the capitals, and Ы before Ъ: the display is tested with
// the text exactly as the printer's makers wrote it.
const char* const kDisplayAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
    "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩьЫЪЭЮЯЄЇ"
    "абвгдежзийклмнопрстуфхцчшщьыъэюяєї";

std::string DisplayWindow(int index) {
    static const std::string once = Utf8ToWindows1251(kDisplayAlphabet);
    static const std::string twice = once + once;
    return twice.substr(static_cast<std::size_t>(index), kDisplayWindowLength);
}
