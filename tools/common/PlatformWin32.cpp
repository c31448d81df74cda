#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <csignal>
#include <string>
#include <vector>

#include "Platform.h"
#include "WideText.h"

namespace tools {

namespace {

void (*g_stop)(int) = nullptr;

// Runs on a thread of the system's own, not inside the main thread as a signal would. `stop`
// only sets flags that the run looks at, and a word-sized store is whole on every Windows CPU.
BOOL WINAPI ConsoleEvent(DWORD event) {
    if (!g_stop) return FALSE;
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            g_stop(SIGINT);
            return TRUE;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            // Windows ends the process when this returns, and gives it about five seconds:
            // time for the run to reach its checkpoint and save its log.
            g_stop(SIGTERM);
            Sleep(4500);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

void StartProgram(int& argc, char**& argv) {
    static std::vector<std::string> arguments;
    static std::vector<char*> pointers;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide) {
        for (int i = 0; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
        LocalFree(wide);
        for (std::string& argument : arguments) pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        argc = count;
        argv = pointers.data();
    }
    SetConsoleOutputCP(CP_UTF8);
}

void OnStopRequest(void (*stop)(int signal)) {
    g_stop = stop;
    SetConsoleCtrlHandler(ConsoleEvent, TRUE);
}

std::FILE* OpenFile(const std::string& utf8Path, const char* mode) {
    return _wfopen(WideFromUtf8(utf8Path).c_str(), WideFromUtf8(mode).c_str());
}

// Windows has no FIFOs among files; a named pipe is opened as any file.
std::FILE* OpenForWritingWithoutWaiting(const std::string& utf8Path) {
    return OpenFile(utf8Path, "w");
}

}  // namespace tools
