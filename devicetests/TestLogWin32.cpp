// Saving the test log on Windows: the same promise as on Linux (a failed save leaves the old
// file as it was), kept with Windows' own calls and UTF-16 file names.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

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

}  // namespace

// The log written as a run goes: a temporary file in the target's folder, moved over the old file
// by keep(), so until then (and for good when the log is not kept) the old file stays as it was.
TestLogFile::~TestLogFile() {
    if (descriptor_ >= 0) _close(descriptor_);
    if (!temporary_.empty()) DeleteFileW(WideFromUtf8(temporary_).c_str());
}

bool TestLogFile::open(const std::string& path, std::string& error) {
    shown_ = path;
    target_ = path;
    const std::wstring target = WideFromUtf8(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = Reason(path, "открытие " + path, ERROR_DIRECTORY);
        return false;
    }
    wchar_t temporary[MAX_PATH + 1] = {};
    if (GetTempFileNameW(FolderOf(target).c_str(), L"kst", 0, temporary) == 0) {
        error = Reason(path, "создание временного файла в папке " + Utf8FromWide(FolderOf(target)),
                       GetLastError());
        return false;
    }
    temporary_ = Utf8FromWide(temporary);
    descriptor_ = _wopen(temporary, _O_WRONLY | _O_BINARY | _O_TRUNC);
    if (descriptor_ >= 0) return true;
    error = path + ": запись временного файла " + temporary_ + ": " + std::strerror(errno);
    return false;
}

bool TestLogFile::append(const std::string& line) {
    if (descriptor_ < 0 || writeError_ != 0) return false;
    const std::string bytes = Utf8ToWindows1251(line) + "\r\n";
    std::size_t done = 0;
    while (done < bytes.size()) {
        const int written =
            _write(descriptor_, bytes.data() + done, static_cast<unsigned>(bytes.size() - done));
        if (written <= 0) {
            writeError_ = written < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool TestLogFile::keep(std::string& error) {
    if (descriptor_ < 0) {
        error = shown_ + ": открытие " + target_ + ": " + std::strerror(EBADF);
        return false;
    }
    const bool written = writeError_ == 0 && _commit(descriptor_) == 0;
    const int failure = writeError_ != 0 ? writeError_ : errno;
    const bool closed = _close(descriptor_) == 0;
    descriptor_ = -1;
    if (!written || !closed) {
        error = shown_ + ": запись временного файла " + temporary_ + ": " +
                std::strerror(written ? errno : failure);
        return false;
    }
    if (!MoveFileExW(WideFromUtf8(temporary_).c_str(), WideFromUtf8(target_).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = Reason(shown_, "замена файла " + target_, GetLastError());
        return false;
    }
    temporary_.clear();
    return true;
}

bool SaveTestLog(const std::vector<std::string>& lines, const std::string& path,
                 std::string& error) {
    TestLogFile log;
    if (!log.open(path, error)) return false;
    for (const std::string& line : lines) log.append(line);  // a failed write is told by keep()
    return log.keep(error);
}
