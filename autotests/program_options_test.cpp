// One convention for every program: an unknown option is named as such on the first line of
// standard error, with the hint about "--" only where data can follow, and the documented exit
// status.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ScratchFolder.h"

namespace {

struct OptionCase {
    const char* name;
    // The program to run comes first, then its arguments; it runs as a separate process.
    std::vector<std::string> command;
    // In these cases, kestrel, kestrel-emu and kestrel-endurance exit with 2 on a bad option;
    // kestrel-cli and kestrel-service exit with 3.
    int status;
    const char* firstLine;
};

class ProgramOptionsTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(ProgramOptionsTest, AMistakeIsNamedOnTheFirstLine) {
    ScratchFolder folder;
    // The child's standard error goes to a file in the scratch folder, which is read only after
    // wait returns.
    ChildProcess program(GetParam().command, (folder / "stderr.txt").string());
    EXPECT_EQ(program.wait(), GetParam().status);
    const std::string said = ScratchFolder::Read(folder / "stderr.txt");
    // Only the text before the first newline is compared; if there is no newline, find gives npos
    // and substr takes the whole text. On failure the full standard error is printed.
    EXPECT_EQ(said.substr(0, said.find('\n')), GetParam().firstLine) << said;
}

// Only the Cli case carries the hint about "--". ServiceWithoutPort shows that the bad option is
// named even when no port or operation follows.
INSTANTIATE_TEST_SUITE_P(
    Programs, ProgramOptionsTest,
    ::testing::Values(
        OptionCase{"Window", {KESTREL_WINDOW, "--bogus"}, 2, "kestrel: unknown option --bogus"},
        OptionCase{"WindowDemoAndPort",
                   {KESTREL_WINDOW, "--demo", "--port", "/dev/ttyUSB0"},
                   2,
                   "kestrel: --demo or --port, not both"},
        OptionCase{"Emulator", {KESTREL_EMU, "--bogus"}, 2, "kestrel-emu: unknown option --bogus"},
        OptionCase{"Endurance",
                   {KESTREL_ENDURANCE, "--bogus"},
                   2,
                   "kestrel-endurance: unknown option --bogus"},
        OptionCase{"Cli",
                   {KESTREL_CLI, "--bogus", "COM1", "74"},
                   3,
                   "kestrel-cli: unknown option --bogus (data that begin with - go after --)"},
        OptionCase{"Service",
                   {KESTREL_SERVICE, "--bogus", "COM1", "report", "x"},
                   3,
                   "kestrel-service: unknown option --bogus"},
        OptionCase{"ServiceWithoutPort",
                   {KESTREL_SERVICE, "--bogus"},
                   3,
                   "kestrel-service: unknown option --bogus"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
