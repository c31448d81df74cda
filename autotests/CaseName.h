#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>

// Spells a typed text as a test name: letters and digits as they are, a few signs by name,
// anything else by its hex code ("-3" is "Minus3", "1.5" is "1Point5", "" is "Empty"), so a
// case's name stays the same from build to build and says what it types.
inline std::string TextAsTestName(const std::string& text) {
    if (text.empty()) return "Empty";
    std::string name;
    for (unsigned char c : text) {
        if (std::isalnum(c)) {
            name += static_cast<char>(c);
        } else if (c == '-') {
            name += "Minus";
        } else if (c == '.') {
            name += "Point";
        } else if (c == ' ') {
            name += "Blank";
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "_%02X", c);
            name += code;
        }
    }
    return name;
}

// Names a case whose parameter is the text typed.
struct TypedTextName {
    template <typename Text>
    std::string operator()(const ::testing::TestParamInfo<Text>& info) const {
        return TextAsTestName(info.param);
    }
};
