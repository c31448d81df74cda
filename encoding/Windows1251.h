#pragma once

#include <optional>
#include <string>
#include <string_view>

// The printer's world is Windows-1251 bytes; people and the window system read UTF-8.
// These two conversions are the only crossing between them. A character the other side cannot
// represent becomes "?"; nothing is dropped silently.
std::string Utf8ToWindows1251(std::string_view utf8);
std::string Windows1251ToUtf8(std::string_view windows1251);

// The text in Windows-1251, or nothing when a character has no form there (an emoji, Chinese)
// or the text is no valid UTF-8; then `unsupported` names the first such character as a person
// reads it: "😀 (U+1F600)", or "0xFF" for a byte that is no UTF-8.
std::optional<std::string> Utf8ToWindows1251Exactly(std::string_view utf8,
                                                    std::string& unsupported);
