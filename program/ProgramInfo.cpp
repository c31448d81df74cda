/*
 * Answers the --help, -h and --version options. Each is searched for among the arguments up to the
 * first "--", and help wins over version, so "--version --help" prints only the usage. Each
 * answering function returns true so its caller can end at once.
 */
#include "ProgramInfo.h"

#include <cstdio>
#include <cstring>

#include "KestrelVersion.h"

namespace {

// Whether `option` is among the options: what follows "--" is data, never an option.
bool Among(int argc, char** argv, const char* option) {
    // argv[0] is skipped as the program's own name, and the scan stops at "--", so "prog --
    // --help" answers nothing.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
        if (std::strcmp(argv[i], option) == 0) return true;
    return false;
}

}  // namespace

bool AnswerVersion(int argc, char** argv, const char* program) {
    if (!Among(argc, argv, "--version")) return false;
    std::printf("%s %s\n", program, KESTREL_VERSION);
    return true;
}

bool AnswerHelpOrVersion(int argc, char** argv, const char* program, const char* usage) {
    if (Among(argc, argv, "--help") || Among(argc, argv, "-h")) {
        std::fputs(usage, stdout);
        return true;
    }
    return AnswerVersion(argc, argv, program);
}

const char* KestrelVersion() {
    return KESTREL_VERSION;
}
