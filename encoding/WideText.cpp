/*
 * Converts text between UTF-8 and UTF-16 with the Windows conversion calls, and turns a system
 * error code into UTF-8 text. SystemErrorText passes its result through Utf8FromWide.
 */
#include "WideText.h"

#include <windows.h>

std::wstring WideFromUtf8(std::string_view utf8) {
    const int size = static_cast<int>(utf8.size());
    // A first call with no buffer returns the number of UTF-16 units needed, and the second call
    // fills a string of exactly that size.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8FromWide(std::wstring_view wide) {
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr,
                                           nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::string SystemErrorText(unsigned long code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // FormatMessageW allocated the buffer, so LocalFree releases it. A zero length means the
    // system has no text for the code.
    std::wstring said = length > 0 ? std::wstring(text, length) : L"";
    LocalFree(text);
    // Trailing line breaks, full stops and spaces are stripped, so "Access is denied.\r\n" becomes
    // "Access is denied".
    while (!said.empty() && (said.back() == L'\n' || said.back() == L'\r' || said.back() == L'.' ||
                             said.back() == L' '))
        said.pop_back();
    if (said.empty()) return "ошибка " + std::to_string(code);
    return Utf8FromWide(said);
}
