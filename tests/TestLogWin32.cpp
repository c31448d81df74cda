// Saving the test log on Windows: the same promise as on Linux (a failed save leaves the old
// file as it was), kept with Windows' own calls and UTF-16 file names.

#include <windows.h>

#include "TestLog.h"
#include "WideText.h"
#include "Windows1251.h"

namespace {

std::string Reason(const std::string& path, const std::string& step, unsigned long code) {
    return path + ": " + step + ": " + SystemErrorText(code);
}

std::wstring FolderOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return L".";
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

bool WriteWhole(HANDLE file, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written,
                       nullptr))
            return false;
        done += written;
    }
    return FlushFileBuffers(file) != 0;
}

}  // namespace

bool SaveTestLog(const std::vector<std::string>& lines, const std::string& path,
                 std::string& error) {
    std::string bytes;
    for (const std::string& line : lines) bytes += Utf8ToWindows1251(line) + "\r\n";
    const std::wstring target = WideFromUtf8(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = Reason(path, "открытие " + path, ERROR_DIRECTORY);
        return false;
    }
    // A whole temporary file in the same folder first, moved over the old one only when whole.
    wchar_t temporary[MAX_PATH + 1] = {};
    if (GetTempFileNameW(FolderOf(target).c_str(), L"kst", 0, temporary) == 0) {
        error = Reason(path, "создание временного файла в папке " + Utf8FromWide(FolderOf(target)),
                       GetLastError());
        return false;
    }
    const HANDLE file = CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool written = file != INVALID_HANDLE_VALUE && WriteWhole(file, bytes);
    const DWORD writeError = GetLastError();
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    if (!written) {
        error = Reason(path, "запись временного файла " + Utf8FromWide(temporary), writeError);
        DeleteFileW(temporary);
        return false;
    }
    if (!MoveFileExW(temporary, target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = Reason(path, "замена файла " + path, GetLastError());
        DeleteFileW(temporary);
        return false;
    }
    return true;
}
