// kestrel-cli as a separate process against a responder on a pseudo-terminal.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <future>

#include "HeldPort.h"
#include "PseudoTerminal.h"
#include "ScratchFolder.h"

namespace {

// Exit status, standard output and standard error of one kestrel-cli run.
struct CliRun {
    int status;
    std::string output;
    std::string errors;
};

// Runs kestrel-cli with `arguments`; `runAs` goes before the program (setpriv ...).
CliRun RunCli(const std::string& arguments, const std::string& runAs = "") {
    // Standard error goes to a temporary file named with this process's id, read after the run
    // ends and then removed.
    const std::string errorFile =
        ::testing::TempDir() + "kestrel-cli-" + std::to_string(getpid()) + "-errors.txt";
    // The command goes through the shell, so `arguments` is shell text: the quoting and $(printf
    // ...) in the cases below rely on that.
    const std::string command =
        runAs + std::string(KESTREL_CLI) + " " + arguments + " 2>" + errorFile;
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    std::string errors = ScratchFolder::Read(errorFile);
    std::remove(errorFile.c_str());
    // A run ended by a signal reports -1 instead of an exit status.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output, errors};
}

class CliTest : public ::testing::Test {
  protected:
    // Answers with `data` and `status`, and remembers what was asked.
    void AnswerWith(std::string data, emulator::StatusBytes status) {
        // The lambda copies data and status and stores each request in `asked`, so a test reads
        // what the program sent after RunCli returns; `asked` starts empty.
        responder = std::make_unique<Responder>(terminal, [this, data, status](const auto& r) {
            asked = r;
            return emulator::BuildAnswer(r.sequence, r.command, data, status);
        });
    }

    PseudoTerminal terminal;
    std::unique_ptr<Responder> responder;
    emulator::Request asked{};
};

TEST_F(CliTest, PrintsTheRecordAndSendsTheDataInWindows1251) {
    // The command line carries UTF-8 text, expected on the wire as the bytes checked below; the
    // answer's second field holds non-ASCII bytes that the output is expected to show as text.
    AnswerWith("VK4410T,\x8A\xB3", {0, 0, 0, 0, 0, 0x3A});
    const CliRun run = RunCli(terminal.path() + " --pass-through 0 107 'Кулебяка'");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(asked.command, 107);
    EXPECT_EQ(asked.data, "\x8A\xB3\xAB\xA5\xA1\xBF\xAA\xA0");
    EXPECT_NE(run.output.find("command: 107 Программирование артикулов"), std::string::npos);
    EXPECT_NE(
        run.output.find("flags: rfNumbersProgrammed rfFmFormatted rfFiscalized rfTaxRatesSet"),
        std::string::npos);
    EXPECT_NE(run.output.find("status: 00 00 00 00 00 3A"), std::string::npos);
    EXPECT_NE(run.output.find("field 1: Ку"), std::string::npos) << run.output;
}

TEST_F(CliTest, JsonCarriesTheSameRecord) {
    AnswerWith("a\"b,c", {0x21, 0, 0, 0, 0, 0});
    // With --raw-hex the data "58" are sent as the byte "X"; the quote in the answer is escaped in
    // both "answer" and "fields", and the comma splits the fields.
    const CliRun run = RunCli("--json --raw-hex " + terminal.path() + " 74 58");
    EXPECT_EQ(run.status, 1);  // syntax error flag
    EXPECT_EQ(asked.data, "X");
    EXPECT_EQ(run.output,
              "{\"command\":74,\"name\":\"Получить состояние регистратора\",\"flags\":134217729,"
              "\"flagNames\":[\"rfSyntaxError\",\"rfGeneralError\"],\"status\":\"21 00 00 00 00 "
              "00\",\"sent\":\"X\",\"answer\":\"a\\\"b,c\",\"fields\":[\"a\\\"b\",\"c\"]}\n");
}

TEST_F(CliTest, TakesThePortWithTheOptionAsWell) {
    AnswerWith("", {0, 0, 0, 0, 0, 0});
    // The port may also come after the command number, through --port.
    const CliRun run = RunCli("74 --port " + terminal.path() + " X");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(asked.command, 74);
    EXPECT_EQ(asked.data, "X");
}

struct ExitCase {
    const char* name;
    std::string arguments;  // "%s" stands for the terminal's path
    int status;
    const char* told = "";  // what standard error says
};

class CliExitTest : public CliTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(CliExitTest, ExitStatusSaysWhatHappened) {
    std::string arguments = GetParam().arguments;
    // Only the first "%s" is replaced; each case holds at most one.
    if (auto at = arguments.find("%s"); at != std::string::npos)
        arguments.replace(at, 2, terminal.path());
    if (GetParam().status == 2) responder.reset();  // nobody answers
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.status, GetParam().status);
    // An empty `told` is found in any string, so those cases check only the status.
    EXPECT_NE(run.errors.find(GetParam().told), std::string::npos) << run.errors;
}

// Status 3 covers faults in the command line or the data (command above 255, a single hex digit,
// an unoffered speed, 190 bytes against 189, characters without a single-byte form, the byte
// 0xFF); status 4 covers ports that are missing, misnamed or not serial.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliExitTest,
    ::testing::Values(ExitCase{"MissingCommand", "%s", 3},
                      ExitCase{"CommandOutOfRange", "%s 256", 3},
                      ExitCase{"BadHex", "--raw-hex %s 74 5", 3},
                      ExitCase{"SpeedNotOffered", "--baud 4800 %s 74", 3},
                      ExitCase{"DataTooLong", "%s 42 " + std::string(190, 'x'), 3,
                               "the data are 190 bytes, more than the 189"},
                      ExitCase{"EmojiInTheData", "%s 42 'Кот 😀'", 3,
                               "😀 (U+1F600), which has no Windows-1251 form"},
                      ExitCase{"ChineseInTheData", "%s 42 中", 3},
                      ExitCase{"DataNotUtf8", "%s 42 \"$(printf '\\377')\"", 3},
                      ExitCase{"PortMissing", "/dev/kestrel-no-such-port 74", 4,
                               "kestrel-cli: Невозможно подключить порт\nУстройства "
                               "/dev/kestrel-no-such-port нет в системе."},
                      ExitCase{"NotAPortName", "printer 74", 4, "«printer» — не имя порта"},
                      ExitCase{"NotASerialDevice", "/dev/null 74", 4,
                               "\n/dev/null — не последовательный порт."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, APortHeldByAnotherProgramNamesIt) {
    // HeldPort keeps the device open in another program, which the error must name with its pid;
    // the test is skipped when it cannot.
    HeldPort holder(terminal.path());
    if (!holder.held()) GTEST_SKIP() << HeldPort::kProgram << " is needed to hold the port";
    const CliRun run = RunCli(terminal.path() + " 74 X");
    EXPECT_EQ(run.status, 4);
    EXPECT_NE(run.errors.find("занят другой программой: sleep (pid "), std::string::npos)
        << run.errors;
}

// The device belongs to group dialout, as serial ports do on Debian; a user outside that group
// is told which group and how to join it.
TEST_F(CliTest, AUserOutsideTheDevicesGroupIsToldHowToJoinIt) {
    // Root is needed to change the device's owner and mode, and setpriv to run as nobody with no
    // supplementary groups.
    const group* dialout = getgrnam("dialout");
    if (geteuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0 || !dialout)
        GTEST_SKIP() << "needs root, setpriv(1) and group dialout to open the port as user nobody";
    // Owner root, group dialout, mode 0660: nobody is in neither, so opening is refused.
    ASSERT_EQ(chown(terminal.path().c_str(), 0, dialout->gr_gid), 0);
    ASSERT_EQ(chmod(terminal.path().c_str(), 0660), 0);
    // The prefix ends with a space so the program's path stays a separate word.
    const CliRun run = RunCli(terminal.path() + " 74 X",
                              "/usr/bin/setpriv --reuid=nobody --regid=nogroup "
                              "--clear-groups ");
    EXPECT_EQ(run.status, 4) << run.errors;
    EXPECT_NE(run.errors.find("Нет прав на " + terminal.path() +
                              ": устройство принадлежит группе dialout, а пользователь nobody в "
                              "неё не входит. Добавьте его: sudo usermod -aG dialout nobody"),
              std::string::npos)
        << run.errors;
}

TEST_F(CliTest, SilentPrinterIsALineError) {
    // No responder is set, so the request goes unanswered and the run ends with status 2.
    EXPECT_EQ(RunCli(terminal.path() + " 74 X").status, 2);
}

TEST_F(CliTest, ALineThatGoesAwayIsTheLostPortOnce) {
    // The run is asynchronous because the line must be hung up while kestrel-cli waits for its
    // answer; readFrame confirms the request went out first, so the error is a lost line and not a
    // failed open.
    auto run = std::async(std::launch::async,
                          [this] { return RunCli(terminal.path() + " 74 X"); });
    ASSERT_TRUE(terminal.readFrame(std::chrono::seconds(5))) << "the request went out";
    terminal.hangUp();
    const CliRun result = run.get();
    EXPECT_EQ(result.status, 4);
    EXPECT_EQ(result.output, "");
    // The whole of standard error is one line, so the loss is reported once.
    EXPECT_EQ(result.errors, "kestrel-cli: Потеряна связь с регистратором: порт " +
                                 terminal.path() + " недоступен\n");
}

// What the command printed is its result: when it cannot be written, the exit status says so
// instead of "done".
TEST_F(CliTest, AnAnswerThatCannotBeWrittenIsNotDone) {
    AnswerWith("", {0, 0, 0, 0, 0, 0});
    const std::string command = std::string(KESTREL_CLI) + " " + terminal.path() + " 74 X";
    // Every write to /dev/full fails, so printing the answer fails.
    const int full = std::system((command + " >/dev/full 2>/dev/null").c_str());
    EXPECT_EQ(WIFEXITED(full) ? WEXITSTATUS(full) : -1, 5);
    // A reader that has already gone: no death by SIGPIPE, the same status.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    // With the read end closed, writes to the write end find no reader; the shell gets that
    // descriptor by number through >&N, which works because pipe() leaves it open across exec.
    const int gone =
        std::system((command + " >&" + std::to_string(ends[1]) + " 2>/dev/null").c_str());
    close(ends[1]);
    EXPECT_EQ(WIFEXITED(gone) ? WEXITSTATUS(gone) : -1, 5);
}

// "--" ends the options, so data that begin with "-" can be sent; anything else that looks like
// an option is reported as one, never opened as the port.
TEST_F(CliTest, DataAfterTheDoubleDashAreSentAsGiven) {
    AnswerWith("", {0, 0, 0, 0, 0, 0});
    // "--" makes "-abc" data and not an option, so it reaches the printer unchanged.
    EXPECT_EQ(RunCli("--pass-through 1 " + terminal.path() + " 42 -- -abc").status, 0);
    EXPECT_EQ(asked.data, "-abc");
    // "-v" is reported as an unknown option with status 3 before any port is opened.
    EXPECT_EQ(RunCli("-v " + terminal.path() + " 74 X").status, 3);
}

}  // namespace
