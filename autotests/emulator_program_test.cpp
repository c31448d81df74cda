// kestrel-emu and kestrel-cli as two separate programs.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "ChildProcess.h"
#include "ScratchFolder.h"

namespace {

// Starts the kestrel-emu emulator as a child process and drives it two ways: through kestrel-cli,
// and through the emulator's own line-based control channel with ChildProcess writeLine and
// readLine. A started emulator's first output line is its terminal's path, which the tests check
// begins with /dev/pts/ before using it. The tests then check the CLI's exit codes and output, the
// traces both sides write, and how the --link symbolic link is made, kept and removed across
// signals and control commands. RunCli runs the CLI through the shell with standard error joined
// to standard output and returns everything it printed.
std::string RunCli(const std::string& arguments, int* status) {
    FILE* pipe = popen((std::string(KESTREL_CLI) + " " + arguments + " 2>&1").c_str(), "r");
    std::string output;
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int result = pclose(pipe);
    *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return output;
}

class EmulatorProgramTest : public ::testing::Test {
  protected:
    // Each test gets a fresh emulator with its own link and tape file in the scratch folder; the
    // ASSERTs end the test before any CLI run if the emulator is not running or printed something
    // other than a terminal path.
    void SetUp() override {
        link = folder / "vk4410t";
        tape = folder / "tape";
        emulatorProcess = std::make_unique<ChildProcess>(std::vector<std::string>{
            KESTREL_EMU, "--fast", "--link", link.string(), "--tape", tape.string()});
        ASSERT_TRUE(emulatorProcess->running());
        path = emulatorProcess->readLine();
        // rfind from position 0 can only match at the start, so this is a prefix check:
        // "/dev/pts/4" gives 0, anything else gives npos.
        ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;
    }

    ScratchFolder folder;  // outlives the emulator, and takes its link along if it was killed
    std::filesystem::path link;
    std::filesystem::path tape;
    std::string path;
    // Members are destroyed in reverse order, so this one goes before folder, which is what the
    // comment on folder relies on.
    std::unique_ptr<ChildProcess> emulatorProcess;
};

TEST_F(EmulatorProgramTest, CliTalksToTheEmulatorThroughItsLink) {
    EXPECT_EQ(std::filesystem::read_symlink(link).string(), path);
    int status = -1;
    // This goes through the link rather than the terminal path, so it checks that the CLI follows
    // the link; the fields are matched as raw JSON text, so their order and quoting must stay
    // exactly as they are.
    const std::string output = RunCli("--json " + link.string() + " 90 1", &status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("\"fields\":[\"3.30-250913\",\"3F7A\",\"0\",\"0\",\"1011000\""),
              std::string::npos)
        << output;

    // Commands 38, 42 and 39 are the ones the rules tests use to open a non-fiscal receipt, print
    // text and close it; only the last exit code is checked, and the text is looked for on the
    // tape at the end.
    RunCli("--pass-through 0 " + path + " 38", &status);
    // The single quotes are removed by the shell, so the text reaches the CLI as one argument
    // despite its space.
    RunCli("--pass-through 0 " + path + " 42 'Тест стрічки'", &status);
    RunCli("--pass-through 0 " + path + " 39", &status);
    EXPECT_EQ(status, 0);

    // Each control line gets a one-line answer, and it is read here so that the next readLine gets
    // the answer to the next command.
    emulatorProcess->writeLine("nak 1");
    EXPECT_EQ(emulatorProcess->readLine(), "ok");
    // Exit code 2 here differs from the 1 of a printer refusal further down.
    RunCli("--pass-through 1 " + path + " 74 X", &status);  // no identification exchange first
    EXPECT_EQ(status, 2);

    emulatorProcess->writeLine("receipt fiscal");
    EXPECT_EQ(emulatorProcess->readLine(), "ok");
    // After "receipt fiscal", command 69 with the ZReport data from the rules tests is expected to
    // be refused, as it is in their ZReportWithReceiptOpen case: exit code 1 and rfNotAllowed in
    // the output.
    const std::string refused = RunCli(path + " 69 7419,0", &status);
    EXPECT_EQ(status, 1) << refused;
    EXPECT_NE(refused.find("rfNotAllowed"), std::string::npos);

    // symlink_status looks at the link itself, so a link left dangling still counts as existing
    // and fails this check.
    EXPECT_EQ(emulatorProcess->stop(SIGTERM), 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
    // The tape is read only after stop has returned the emulator's exit status, so the emulator
    // has finished writing it.
    std::ifstream printed(tape);
    std::string all((std::istreambuf_iterator<char>(printed)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("Тест стрiчки"), std::string::npos) << all;
}

// Every control line gets one answer, known or not; "path" repeats the terminal path SetUp read,
// and SIGINT ends the emulator with status 0 just as SIGTERM does.
TEST_F(EmulatorProgramTest, ControlChannelAnswersEveryLine) {
    emulatorProcess->writeLine("frobnicate");
    EXPECT_EQ(emulatorProcess->readLine(), "unknown command; try help");
    emulatorProcess->writeLine("path");
    EXPECT_EQ(emulatorProcess->readLine(), path);
    emulatorProcess->writeLine("show display");
    EXPECT_EQ(emulatorProcess->readLine(), "|                    |");
    EXPECT_EQ(emulatorProcess->stop(SIGINT), 0);
}

// Both sides trace the same exchange without timestamps, so the CLI's trace file and the
// emulator's, the file given to ChildProcess, must be equal text.
TEST(EmulatorTraceProgramTest, TracesOfOneRunCompareLineForLine) {
    const ScratchFolder folder;
    const auto printerTrace = folder / "printer.trace";
    const auto toolTrace = folder / "tool.trace";
    // There is no --link, so the path printed on the first line is the only way to reach this
    // emulator.
    ChildProcess emulatorProcess({KESTREL_EMU, "--fast", "--trace-no-times"}, printerTrace);
    const std::string path = emulatorProcess.readLine();
    ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;

    int status = -1;
    RunCli("--pass-through 0 --trace-no-times --trace-file " + toolTrace.string() + " " + path +
               " 112 1",
           &status);
    EXPECT_EQ(status, 0);
    // The emulator is stopped first so its trace file is complete before the two traces are
    // compared.
    EXPECT_EQ(emulatorProcess.stop(SIGTERM), 0);
    const auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string tool = read(toolTrace);
    // The request line with its bytes in hex must be followed directly by the answer line with the
    // decoded fields.
    EXPECT_NE(tool.find("->  112 Информация об операторе  \"1\"  01 25 21 70 31 05 30 30 3E 3C 03\n"
                        "<-  112 Информация об операторе  \"1,0,0.00,0.00,0.00,0.00,Оператор 1\""),
              std::string::npos)
        << tool;
    // The whole files are compared, so a line that only one side writes also fails the test.
    EXPECT_EQ(tool, read(printerTrace));
}

// With --trace and no file, the trace goes to standard error, which RunCli collects; the request
// line must start with a time to the millisecond, such as 10:00:00.123.
TEST_F(EmulatorProgramTest, TraceOnStandardErrorCarriesTimes) {
    int status = -1;
    const std::string output = RunCli("--pass-through 0 --trace " + path + " 74 X", &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::regex_search(
        output,
        std::regex(R"(\d\d:\d\d:\d\d\.\d{3}  ->   74 [^\n]*01 25 21 4A 58 05 30 30 3E 3D 03\n)")))
        << output;
    // The line that closes the exchange must end with its duration in мс.
    EXPECT_TRUE(std::regex_search(output, std::regex(R"(==   74 [^\n]*конец  [^\n]* мс\n)")))
        << output;
    emulatorProcess->stop(SIGTERM);
}

struct CodePageCase {
    const char* name;
    const char* codePage;  // of the emulator: its switch Sw4
};

class PassThroughAutoTest : public ::testing::TestWithParam<CodePageCase> {};

// Without --pass-through the tool decides from the printer's switches, as connecting does, so
// Cyrillic comes out right whichever code page the printer is set to.
TEST_P(PassThroughAutoTest, CyrillicComesOutRight) {
    // Each case starts its own emulator with the given --codepage and no link, and reads the
    // operator's name from field 6 of the CLI's plain output.
    ChildProcess emulator({KESTREL_EMU, "--fast", "--codepage", GetParam().codePage});
    const std::string path = emulator.readLine();
    ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;
    int status = -1;
    const std::string output = RunCli(path + " 112 1", &status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("field 6: Оператор 1"), std::string::npos) << output;
    EXPECT_EQ(emulator.stop(SIGTERM), 0);
}

// The name member becomes the test name's suffix, as in
// CodePages/PassThroughAutoTest.CyrillicComesOutRight/Windows1251, so it may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(CodePages, PassThroughAutoTest,
                         ::testing::Values(CodePageCase{"PrintersOwn", "printer"},
                                           CodePageCase{"Windows1251", "1251"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The emulator's --link: it only ever makes, replaces and removes its own symbolic link.
class EmulatorLinkRulesTest : public ::testing::Test {
  protected:
    // The folder is named by process id so that runs in separate processes use separate folders;
    // TearDown removes it together with whatever the emulator left there.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kestrel-emu-rules-" + std::to_string(getpid()));
    std::filesystem::path link = folder / "vk4410t";

    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Errors() reads the file named by the second argument, which is where the tests expect the
    // emulator's error messages.
    std::unique_ptr<ChildProcess> Start() {
        return std::make_unique<ChildProcess>(
            std::vector<std::string>{KESTREL_EMU, "--fast", "--link", link.string()},
            (folder / "errors").string());
    }
    // The file is read whole on each call; if it was never written, the stream fails to open and
    // the result is empty.
    std::string Errors() const {
        std::ifstream stream(folder / "errors");
        return std::string((std::istreambuf_iterator<char>(stream)),
                           std::istreambuf_iterator<char>());
    }
};

TEST_F(EmulatorLinkRulesTest, ARegularFileAtTheNameIsLeftAloneAndStartIsRefused) {
    // The start is refused with exit code 1, and the file keeps its content: the emulator does not
    // write over a regular file at its link name.
    std::ofstream(link) << "precious";
    auto emulator = Start();
    EXPECT_EQ(emulator->wait(), 1);
    EXPECT_NE(Errors().find("is not a symbolic link"), std::string::npos) << Errors();
    std::ifstream kept(link);
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "precious");
}

TEST_F(EmulatorLinkRulesTest, ALinkToALiveDeviceIsLeftAloneAndStartIsRefused) {
    // /dev/null exists, so this link counts as live and is left alone.
    std::filesystem::create_symlink("/dev/null", link);
    auto emulator = Start();
    EXPECT_EQ(emulator->wait(), 1);
    EXPECT_NE(Errors().find("live device"), std::string::npos) << Errors();
    EXPECT_EQ(std::filesystem::read_symlink(link), "/dev/null");
}

TEST_F(EmulatorLinkRulesTest, AStaleLinkIsReplacedAndRemovedOnExit) {
    // The target of this link does not exist, so the emulator replaces the link with one to its
    // own terminal and removes that link on exit.
    std::filesystem::create_symlink("/dev/pts/no-such-terminal", link);
    auto emulator = Start();
    const std::string path = emulator->readLine();
    ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << Errors();
    EXPECT_EQ(std::filesystem::read_symlink(link), path);
    EXPECT_EQ(emulator->stop(SIGTERM), 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST_F(EmulatorLinkRulesTest, ALinkSomeoneElseRepointedStaysOnExit) {
    auto emulator = Start();
    ASSERT_EQ(emulator->readLine().rfind("/dev/pts/", 0), 0u) << Errors();
    // The link is replaced while the emulator runs, so on exit the emulator must leave the new one
    // alone.
    std::filesystem::remove(link);
    std::filesystem::create_symlink("/dev/null", link);
    EXPECT_EQ(emulator->stop(SIGTERM), 0);
    EXPECT_EQ(std::filesystem::read_symlink(link), "/dev/null");
}

// Its terminal closing (SIGHUP) ends it as cleanly as SIGINT or SIGTERM: the link goes too,
// so nothing follows it into a terminal that later gets the same number.
TEST_F(EmulatorLinkRulesTest, HangupSignalEndsItCleanly) {
    auto emulator = Start();
    ASSERT_EQ(emulator->readLine().rfind("/dev/pts/", 0), 0u) << Errors();
    EXPECT_EQ(emulator->stop(SIGHUP), 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST_F(EmulatorLinkRulesTest, HangupTakesTheLinkAwayAndReplugPutsItBack) {
    auto emulator = Start();
    ASSERT_EQ(emulator->readLine().rfind("/dev/pts/", 0), 0u) << Errors();
    // "hangup" removes the link while the emulator keeps running; "replug" answers with a terminal
    // path instead of ok, and the link points there again.
    emulator->writeLine("hangup");
    EXPECT_EQ(emulator->readLine(), "ok");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
    emulator->writeLine("replug");
    const std::string path = emulator->readLine();
    ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;
    EXPECT_EQ(std::filesystem::read_symlink(link), path);
    EXPECT_EQ(emulator->stop(SIGINT), 0);
}

// Started with & from an interactive shell: its standard input is the terminal, and it is not
// the terminal's foreground job. Reading there would get it stopped by the shell.
TEST_F(EmulatorLinkRulesTest, InTheBackgroundOfATerminalItKeepsServing) {
    // This pseudo-terminal is the terminal of the shell below; O_NOCTTY keeps it from becoming the
    // test process's own controlling terminal.
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string terminal = ptsname(master);
    int jobPipe[2];
    // The pipe carries the job's pid from the shell's process to the test, which needs the pid to
    // send SIGTERM.
    ASSERT_EQ(pipe(jobPipe), 0);
    const pid_t shell = fork();
    if (shell == 0) {
        // The shell: a session of its own with the terminal as its controlling terminal, and
        // the emulator as a job in a process group of its own.
        setsid();
        // Opened without O_NOCTTY right after setsid, the terminal becomes the new session's
        // controlling terminal, with the shell's process group in the foreground.
        const int slave = open(terminal.c_str(), O_RDWR);
        if (slave < 0) _exit(10);
        const pid_t job = fork();
        if (job == 0) {
            // In a process group of its own the job is not in the foreground, so reading the
            // terminal on standard input would stop it with SIGTTIN.
            setpgid(0, 0);
            dup2(slave, 0);
            dup2(slave, 1);
            const std::string errors = (folder / "errors").string();
            const int errorFile = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(errorFile, 2);
            execl(KESTREL_EMU, KESTREL_EMU, "--fast", "--link", link.c_str(), nullptr);
            // The forked processes leave with _exit so that the test process's exit handlers and
            // buffers are not run a second time.
            _exit(11);
        }
        [[maybe_unused]] const ssize_t told = write(jobPipe[1], &job, sizeof job);
        int status = 0;
        // With WUNTRACED, waitpid also returns when the job is stopped, not only when it ends.
        waitpid(job, &status, WUNTRACED);
        if (WIFSTOPPED(status)) kill(job, SIGKILL);  // stopped by the terminal: the fault
        _exit(WIFSTOPPED(status) ? 12 : 0);
    }
    pid_t job = -1;
    // This blocks until the shell has forked the job and written its pid.
    ASSERT_EQ(read(jobPipe[0], &job, sizeof job), static_cast<ssize_t>(sizeof job));
    close(jobPipe[0]);
    close(jobPipe[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polls every 20 ms, for up to 5 s, until the emulator has made its link; if the deadline
    // passes, the test goes on and the CLI run below fails.
    while (!std::filesystem::is_symlink(link) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // time to read, if it would
    int status = -1;
    // Only the link is used, because the emulator's standard output is the terminal and not
    // something the test reads.
    const std::string answer = RunCli(link.string() + " 74 X", &status);
    EXPECT_EQ(status, 0) << answer << Errors();
    // SIGTERM ends the job; the shell then exits 0, or 12 if waitpid saw the job stopped first.
    kill(job, SIGTERM);
    int shellStatus = 0;
    waitpid(shell, &shellStatus, 0);
    EXPECT_EQ(WEXITSTATUS(shellStatus), 0) << "12: the emulator was stopped in the background";
    close(master);
}

}  // namespace
