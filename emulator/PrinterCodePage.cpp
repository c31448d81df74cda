#include "PrinterCodePage.h"

#include <array>
#include <cstdint>

namespace emulator {

namespace {

using Table = std::array<std::uint8_t, 256>;

// Printer code page: А..Я at 0x80..0x9F, а..я at 0xA0..0xBF, Є є Ї ї at 0xC0..0xC3.
Table BuildIncoming() {
    Table table{};
    for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(i);
    for (int i = 0x80; i < 0xC0; ++i) table[i] = static_cast<std::uint8_t>(i + 0x40);
    table[0xC0] = 0xAA;
    table[0xC1] = 0xBA;
    table[0xC2] = 0xAF;
    table[0xC3] = 0xBF;
    return table;
}

Table BuildOutgoing() {
    Table table{};
    for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(i);
    for (int i = 0xC0; i < 0x100; ++i) table[i] = static_cast<std::uint8_t>(i - 0x40);
    table[0xA8] = 0x85;  // Ё has no place of its own: Е
    table[0xB8] = 0xA5;  // ё: е
    table[0xAA] = 0xC0;
    table[0xBA] = 0xC1;
    table[0xAF] = 0xC2;
    table[0xBF] = 0xC3;
    table[0xB2] = 'I';
    table[0xB3] = 'i';
    return table;
}

std::string Apply(const Table& table, const std::string& text) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(table[static_cast<std::uint8_t>(c)]);
    return out;
}

}  // namespace

std::string FromPrinterCodePage(const std::string& wire) {
    static const Table table = BuildIncoming();
    return Apply(table, wire);
}

std::string ToPrinterCodePage(const std::string& windows1251) {
    static const Table table = BuildOutgoing();
    return Apply(table, windows1251);
}

}  // namespace emulator
