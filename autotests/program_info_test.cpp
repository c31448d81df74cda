// --help and --version: answered before anything else, never taken from the data.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramInfo.h"

namespace {

struct InfoCase {
    const char* name;
    std::vector<std::string> arguments;
    bool answered;
    std::string printed;
};

class ProgramInfoTest : public ::testing::TestWithParam<InfoCase> {};

TEST_P(ProgramInfoTest, AnswersOnlyWhenAsked) {
    std::vector<std::string> arguments = GetParam().arguments;
    // Puts a program name in front as argv[0], as on a real command line, so the case's own
    // arguments start at argv[1].
    arguments.insert(arguments.begin(), "kestrel-cli");
    std::vector<char*> argv;
    // argv holds pointers into the strings of arguments, which must stay alive and unchanged until
    // AnswerHelpOrVersion returns.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    ::testing::internal::CaptureStdout();
    // The usage text is printed as given for -h or --help. The version answer is the program name,
    // a space, KestrelVersion() and a newline.
    const bool answered = AnswerHelpOrVersion(static_cast<int>(argv.size()), argv.data(),
                                              "kestrel-cli", "usage: kestrel-cli PORT COMMAND\n");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), GetParam().printed);
    EXPECT_EQ(answered, GetParam().answered);
}

// HelpWinsOverVersion expects the usage text even though --version comes first.
// DataAfterTheEndOfOptions shows that a --help after "--" is data: nothing is printed and the call
// returns false.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ProgramInfoTest,
    ::testing::Values(
        InfoCase{"Help", {"--help"}, true, "usage: kestrel-cli PORT COMMAND\n"},
        InfoCase{"ShortHelp", {"-h"}, true, "usage: kestrel-cli PORT COMMAND\n"},
        InfoCase{"HelpAmongOtherArguments",
                 {"COM1", "--help"},
                 true,
                 "usage: kestrel-cli PORT COMMAND\n"},
        InfoCase{
            "Version", {"--version"}, true, std::string("kestrel-cli ") + KestrelVersion() + "\n"},
        InfoCase{"HelpWinsOverVersion",
                 {"--version", "--help"},
                 true,
                 "usage: kestrel-cli PORT COMMAND\n"},
        InfoCase{"NeitherAsked", {"COM1", "74", "X"}, false, ""},
        InfoCase{"DataAfterTheEndOfOptions", {"COM1", "--", "42", "--help"}, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
