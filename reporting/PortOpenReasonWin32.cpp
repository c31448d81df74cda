// What Windows tells about a port that would not open. It names no program that holds a port,
// and answers "access denied" both for a port another program has open and for one this user
// may not use; on a desktop the first is what it nearly always means.

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <vector>

#include "PortOpenDetails.h"
#include "WideText.h"

namespace {

// The number of "COMn", or 0 for any other device name.
int ComNumber(const std::wstring& name) {
    if (name.size() < 4 || name.size() > 7 || name.compare(0, 3, L"COM") != 0) return 0;
    int number = 0;
    for (std::size_t i = 3; i < name.size(); ++i) {
        if (!std::iswdigit(name[i])) return 0;
        number = number * 10 + (name[i] - L'0');
    }
    return number;
}

// The COM ports Windows knows now, by number: every DOS device name COMn.
std::vector<int> ComPorts() {
    std::vector<wchar_t> names(64 * 1024);
    const DWORD length = QueryDosDeviceW(nullptr, names.data(), static_cast<DWORD>(names.size()));
    std::vector<int> ports;
    for (DWORD at = 0; at < length && names[at] != L'\0';) {
        const std::wstring name(names.data() + at);
        if (const int number = ComNumber(name)) ports.push_back(number);
        at += static_cast<DWORD>(name.size()) + 1;
    }
    std::sort(ports.begin(), ports.end());
    ports.erase(std::unique(ports.begin(), ports.end()), ports.end());
    return ports;
}

}  // namespace

std::string SerialDevicesThere(const SystemFolders&) {
    std::vector<std::string> ports;
    for (const int number : ComPorts()) ports.push_back("COM" + std::to_string(number));
    if (ports.empty()) return "Последовательных портов в системе не найдено.";
    return "Последовательные порты в системе: " + Joined(ports) + ".";
}

std::string NoPermission(const OpenFailure& failure) {
    return "Порт " + ShownName(failure) + " занят другой программой или закрыт для этого " +
           "пользователя (Windows отвечает «отказано в доступе» и когда порт уже открыт). " +
           "Закройте программу, которая держит порт (терминал, другую кассовую программу), и " +
           "подключитесь снова.";
}

std::string HeldByAnotherProgram(const OpenFailure& failure, const SystemFolders&) {
    return "Порт " + ShownName(failure) + " занят другой программой (какой — система не " +
           "сообщает). Закройте её и подключитесь снова.";
}

std::string SystemRefusal(const OpenFailure& failure) {
    return "Система не открыла " + ShownName(failure) + ": " + SystemErrorText(failure.systemError) +
           " (код " + std::to_string(failure.systemError) + ").";
}
