#include "CodePage.h"

namespace {

CodePageTable identity() {
    CodePageTable table{};
    for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(i);
    return table;
}

CodePageTable buildSendTable() {
    CodePageTable table = identity();
    for (int i = 0xC0; i <= 0xFF; ++i) table[i] = static_cast<std::uint8_t>(i - 0x40);  // А..я
    table[0xA8] = 0x85;                                                                 // Ё as Е
    table[0xB8] = 0xA5;                                                                 // ё as е
    table[0xAA] = 0xC0;                                                                 // Є
    table[0xBA] = 0xC1;                                                                 // є
    table[0xAF] = 0xC2;                                                                 // Ї
    table[0xBF] = 0xC3;                                                                 // ї
    table[0xB2] = 0x49;  // І as Latin I
    table[0xB3] = 0x69;  // і as Latin i
    return table;
}

CodePageTable buildReceiveTable() {
    CodePageTable table = identity();
    // А..Я and а..я; the lower-case row comes back too, so answers read as they were sent.
    for (int i = 0x80; i <= 0xBF; ++i) table[i] = static_cast<std::uint8_t>(i + 0x40);
    table[0xC0] = 0xAA;  // Є
    table[0xC1] = 0xBA;  // є
    table[0xC2] = 0xAF;  // Ї
    table[0xC3] = 0xBF;  // ї
    return table;
}

}  // namespace

const CodePageTable& SendTable() {
    static const CodePageTable table = buildSendTable();
    return table;
}

const CodePageTable& ReceiveTable() {
    static const CodePageTable table = buildReceiveTable();
    return table;
}
