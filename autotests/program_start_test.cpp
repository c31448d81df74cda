// How every program starts: -h like --help, kestrel-screenshots' own arguments, and standard
// descriptors closed by the caller, which must never let the port carry text onto the line.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ScratchFolder.h"

namespace {

struct Outcome {
    int status;
    std::string output;  // standard output
};

// Runs `command` with the shell; its exit status and standard output.
Outcome Shell(const std::string& command) {
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, ""};
    std::string output;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, got);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::vector<std::string> Programs() {
    std::vector<std::string> programs = {KESTREL_CLI, KESTREL_SERVICE, KESTREL_ENDURANCE,
                                         KESTREL_EMU};
#ifdef KESTREL_APP
    programs.insert(programs.end(), {KESTREL_APP, KESTREL_SCREENSHOTS});
#endif
    return programs;
}

std::string NameOf(const std::string& program) {
    std::string name = std::filesystem::path(program).filename().string();
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

class ShortHelpTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ShortHelpTest, AnswersLikeTheLongOne) {
    const Outcome help = Shell(GetParam() + " --help 2>/dev/null");
    const Outcome shortHelp = Shell(GetParam() + " -h 2>/dev/null");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(shortHelp.status, 0);
    EXPECT_NE(help.output.find("usage: "), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("-h, --help"), std::string::npos) << help.output;
    EXPECT_EQ(shortHelp.output, help.output);
}

INSTANTIATE_TEST_SUITE_P(Programs, ShortHelpTest, ::testing::ValuesIn(Programs()),
                         [](const auto& info) { return NameOf(info.param); });

#ifdef KESTREL_SCREENSHOTS
// Anything that begins with "-" is an option, never the folder the pictures go to.
TEST(Screenshots, TakesNoOptionForItsFolder) {
    ScratchFolder folder;
    const std::string inFolder = "cd '" + folder.path().string() + "' && " KESTREL_SCREENSHOTS;
    const Outcome version = Shell(inFolder + " --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output.rfind("kestrel-screenshots ", 0), 0u) << version.output;
    for (const char* arguments : {" --bogus 2>/dev/null", " -x 2>/dev/null", " '' 2>/dev/null",
                                  " 2>/dev/null", " one two 2>/dev/null"})
        EXPECT_EQ(Shell(inFolder + arguments).status, 2) << arguments;
    EXPECT_EQ(folder.fileCount(), 0u) << "a folder was made";
}
#endif

// A tool run with some of its standard descriptors closed, against kestrel-emu tracing the wire.
struct ClosedCase {
    const char* name;
    std::vector<std::string> arguments;  // "PORT" stands for the printer's path
    const char* redirections;            // as the shell takes them
    int status;
};

class ClosedDescriptorsTest : public ::testing::TestWithParam<ClosedCase> {
  protected:
    void SetUp() override {
        printer = std::make_unique<ChildProcess>(
            std::vector<std::string>{KESTREL_EMU, "--fast", "--codepage", "1251",
                                     "--trace-no-times"},
            (folder / "printer.trace").string());
        path = printer->readLine();
        ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;
    }
    void TearDown() override { printer->stop(); }  // nothing when the test stopped it

    int Run() {
        std::string command;
        for (std::string argument : GetParam().arguments)
            command += " '" + (argument == "PORT" ? path : argument) + "'";
        return Shell(command + " " + GetParam().redirections).status;
    }

    ScratchFolder folder;
    std::unique_ptr<ChildProcess> printer;
    std::string path;
};

TEST_P(ClosedDescriptorsTest, OnlyFramesGoOnTheLine) {
    const int status = Run();
    printer->stop();  // every line of its trace written
    const std::string trace = ScratchFolder::Read(folder / "printer.trace");
    EXPECT_NE(trace.find("->  "), std::string::npos) << "no request reached the printer";
    EXPECT_EQ(trace.find("вне кадра"), std::string::npos) << trace;
    EXPECT_EQ(status, GetParam().status);
}

const std::string kPass[] = {"--passes",     "1", "--delay", "0", "--no-fiscal",
                             "--timer-wait", "0", "--quick"};

INSTANTIATE_TEST_SUITE_P(
    Tools, ClosedDescriptorsTest,
    ::testing::Values(
        // The answer cannot be written: said as output that could not be written.
        ClosedCase{"CliWithoutOutput", {KESTREL_CLI, "PORT", "74", "X"}, ">&- 2>/dev/null", 5},
        ClosedCase{"CliWithoutErrors", {KESTREL_CLI, "--trace", "PORT", "74", "X"}, "2>&-", 0},
        ClosedCase{"CliWithNothingOpen", {KESTREL_CLI, "PORT", "90", "1"}, "<&- >&- 2>&-", 5},
        ClosedCase{
            "ServiceWithoutOutput", {KESTREL_SERVICE, "PORT", "drawer"}, ">&- 2>/dev/null", 5},
        ClosedCase{"ServiceWithoutErrors",
                   {KESTREL_SERVICE, "--trace", "PORT", "clock", "read"},
                   "2>&- >/dev/null",
                   0},
        // The log, the messages and the trace all have nowhere to go; the run goes on.
        ClosedCase{"EnduranceWithoutOutputAndErrors",
                   {KESTREL_ENDURANCE, "--trace", "--port", "PORT", kPass[0], kPass[1], kPass[2],
                    kPass[3], kPass[4], kPass[5], kPass[6], kPass[7]},
                   ">&- 2>&-",
                   5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
