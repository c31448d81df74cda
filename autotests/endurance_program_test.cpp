// kestrel-endurance against kestrel-emu, as two separate programs.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

#include "ChildProcess.h"
#include "EmulatorProgramFixture.h"
#include "ScratchFolder.h"

namespace {

// Sets (or, with nullopt, removes) environment variables for the programs a test starts, and
// puts them back afterwards.
class ScopedEnvironment {
  public:
    using Setting = std::pair<std::string, std::optional<std::string>>;
    // For each setting, records the variable's current value first (nullopt when it is unset) and
    // only then applies the new one, so the destructor can put back exactly what was there,
    // including removing a variable that did not exist before.
    explicit ScopedEnvironment(const std::vector<Setting>& settings) {
        for (const auto& [name, value] : settings) {
            const char* before = std::getenv(name.c_str());
            saved_.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
            Apply(name, value);
        }
    }
    // Puts back every saved value with Apply, so a variable that was absent before construction is
    // removed again rather than left set to an empty string.
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) Apply(name, value);
    }
    // Copying is deleted so that only one object ever restores these variables.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    // The third argument 1 makes setenv replace an existing value; a nullopt value removes the
    // variable instead.
    static void Apply(const std::string& name, const std::optional<std::string>& value) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    // One entry per setting: the name and its value before construction, nullopt when it was
    // unset.
    std::vector<Setting> saved_;
};

// Runs the real endurance program as a child process against the base fixture's port `path`; tests
// change the emulator's behaviour with Control before or during a run.
class EnduranceProgramTest : public EmulatorProgramFixture {
  protected:
    // Runs the endurance program to its end; its output lines and exit status.
    int RunEndurance(std::vector<std::string> arguments, std::vector<std::string>* output) {
        // Prepends the program and its port so that tests pass only their own options; standard
        // error goes to stderr.txt in the scratch folder, where Errors() reads it back.
        arguments.insert(arguments.begin(), {KESTREL_ENDURANCE, "--port", path});
        ChildProcess run(arguments, (folder / "stderr.txt").string());
        // All output is read before wait(), so the exit status is taken only after the program's
        // output has ended.
        const std::vector<std::string> lines = ReadToEnd(run);
        // Lines are appended, not replaced, so a test that runs the program several times with one
        // vector keeps the lines of every run.
        output->insert(output->end(), lines.begin(), lines.end());
        return run.wait();
    }

    // The whole of stderr.txt, used as the failure message of most expectations so that a failing
    // test shows what the program wrote to standard error.
    std::string Errors() { return ScratchFolder::Read(folder / "stderr.txt"); }

    // Starts the endurance program on the printer and reads its log up to `line`.
    std::unique_ptr<ChildProcess> StartAndReadUpTo(std::vector<std::string> arguments,
                                                   const std::string& line) {
        // The same prefix as RunEndurance; the process is returned still running so that the test
        // can signal it or change the emulator mid-pass.
        arguments.insert(arguments.begin(), {KESTREL_ENDURANCE, "--port", path});
        auto run = std::make_unique<ChildProcess>(arguments, (folder / "stderr.txt").string());
        bool ended = false;
        // Discards lines until `line` arrives or output ends, waiting at most 10 s for each; if
        // output ends first the process is still returned, and the caller's later checks then
        // fail.
        while (run->readLine(std::chrono::seconds(10), &ended) != line && !ended) {
        }
        return run;
    }

    // The lines `run` writes until its output ends.
    static std::vector<std::string> ReadToEnd(ChildProcess& run) {
        std::vector<std::string> lines;
        // Each read waits up to 60 s; the read that reports the end of output returns no real
        // line, so it is not kept.
        for (bool ended = false; !ended;) {
            const std::string line = run.readLine(std::chrono::seconds(60), &ended);
            if (!ended) lines.push_back(line);
        }
        return lines;
    }

    // Holds the log, trace and stderr files of every test, each under its own scratch directory.
    ScratchFolder folder;
};

// A request is a line whose first "  ->  " starts at offset 12, and an end of exchange one whose
// first "  ==  " starts there; every request needs its end, and one pass must make more than ten
// exchanges.
TEST_F(EnduranceProgramTest, TraceFileHoldsEveryExchangeOfThePass) {
    std::vector<std::string> output;
    const auto trace = folder / "wire.trace";
    // One pass with no pause, no fiscal sub-tests, no timer wait and the quick turnaround keeps
    // the run short.
    const int status = RunEndurance({"--passes", "1", "--delay", "0", "--no-fiscal", "--timer-wait",
                                     "0", "--quick", "--trace-file", trace.string()},
                                    &output);
    EXPECT_EQ(status, 0) << Errors();
    std::istringstream lines(ScratchFolder::Read(trace));
    int requests = 0, ends = 0;
    for (std::string line; std::getline(lines, line);) {
        // The comparison is a bool, so each line adds 0 or 1 to each count.
        requests += line.find("  ->  ") == 12;
        ends += line.find("  ==  ") == 12;
    }
    EXPECT_GT(requests, 10);
    EXPECT_EQ(requests, ends);
}

TEST_F(EnduranceProgramTest, APassWithoutFiscalReceiptsEndsCleanAndSavesItsLog) {
    std::vector<std::string> output;
    const auto log = folder / "run.log";
    const int status = RunEndurance({"--passes", "1", "--delay", "0", "--no-fiscal", "--timer-wait",
                                     "0", "--quick", "--log", log.string()},
                                    &output);
    EXPECT_EQ(status, 0) << Errors();
    ASSERT_FALSE(output.empty());
    // Standard output opens with the header line, written in UTF-8.
    EXPECT_EQ(output.front(), "Тест Velkor VK4410T");
    EXPECT_NE(std::find(output.begin(), output.end(), "Общее количество ошибок: 0"), output.end());
    const std::string saved = ScratchFolder::Read(log);
    // rfind starting at position 0 matches only at the very beginning, so this checks that the
    // saved log opens with these bytes followed by CR LF.
    EXPECT_EQ(saved.rfind("\xD2\xE5\xF1\xF2 Velkor VK4410T\r\n", 0), 0u);
}

// The demo tests the virtual printer inside the program itself, and needs no port. The quick
// turnaround spares the 100 ms drain after each of the pass's exchanges.
TEST_F(EnduranceProgramTest, TheDemoRunsAPassOnTheBuiltInPrinter) {
    // Built directly instead of through RunEndurance, because RunEndurance always adds --port and
    // a port together with --demo is refused.
    ChildProcess run({KESTREL_ENDURANCE, "--demo", "--passes", "1", "--delay", "0", "--timer-wait",
                      "0", "--quick"},
                     (folder / "stderr.txt").string());
    const std::vector<std::string> output = ReadToEnd(run);
    EXPECT_EQ(run.wait(), 0) << Errors();
    ASSERT_FALSE(output.empty());
    EXPECT_EQ(output.front(), "Тест Velkor VK4410T");
    // The Z-report line shows that the demo runs the fiscal sub-tests too, since --no-fiscal is
    // not given.
    EXPECT_NE(std::find(output.begin(), output.end(), "Z-отчет - успешно"), output.end());
    EXPECT_NE(std::find(output.begin(), output.end(), "Общее количество ошибок: 0"), output.end());
}

TEST_F(EnduranceProgramTest, AnUnfitPrinterIsNotTested) {
    // With the emulator put into this state before the run starts, the program must refuse to test
    // it (status 2) and explain why on standard error.
    Control("receipt refund");
    std::vector<std::string> output;
    EXPECT_EQ(RunEndurance({}, &output), 2);
    EXPECT_NE(Errors().find("Открыт чек возврата"), std::string::npos) << Errors();
}

TEST_F(EnduranceProgramTest, WrongArgumentsAreNotStarted) {
    std::vector<std::string> output;
    // Status 2 is the answer for every refused argument; the output vector grows over the four
    // runs, but it is never checked here.
    EXPECT_EQ(RunEndurance({"--passes", "0"}, &output), 2);
    EXPECT_NE(Errors().find("Неверное количество циклов теста"), std::string::npos);
    EXPECT_EQ(RunEndurance({"--cashier"}, &output), 2);
    // RunEndurance has already added a port, so this asks for a port and the demo at once.
    EXPECT_EQ(RunEndurance({"--demo"}, &output), 2) << "a port and the demo at once";
    EXPECT_EQ(RunEndurance({"--reports-password", "74,19"}, &output), 2);
    // A comma in the reports password is refused, since the password goes into a comma-separated
    // request ("69 7419,2" in the run test).
    EXPECT_NE(Errors().find("«--reports-password» не может содержать запятую"), std::string::npos)
        << Errors();
}

// A run that does not start writes no log: a log file from an earlier run stays as it was.
TEST_F(EnduranceProgramTest, ARunThatDoesNotStartLeavesTheLogFileAlone) {
    const auto log = folder / "run.log";
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before the program starts.
    std::ofstream(log) << "earlier run";
    std::vector<std::string> output;
    EXPECT_EQ(RunEndurance({"--passes", "0", "--log", log.string()}, &output), 2);
    EXPECT_EQ(ScratchFolder::Read(log), "earlier run");
    // The second refusal comes from the printer's state rather than from the arguments; the log
    // must stay untouched in both cases.
    Control("receipt refund");
    EXPECT_EQ(RunEndurance({"--log", log.string()}, &output), 2);
    EXPECT_EQ(ScratchFolder::Read(log), "earlier run");
}

TEST_F(EnduranceProgramTest, ARefusedHeaderLineMeansNotStarted) {
    // The emulator refuses command 43, which carries the receipt header lines, so the run must end
    // with status 2, write nothing to standard output and create no log.
    Control("nak-command 43");
    const auto log = folder / "run.log";
    std::vector<std::string> output;
    EXPECT_EQ(RunEndurance({"--delay", "0", "--log", log.string()}, &output), 2);
    EXPECT_TRUE(output.empty());
    EXPECT_FALSE(std::filesystem::exists(log));
}

// The run header's date as the system's LC_TIME writes it.
struct DateCase {
    // Suffix of the parameterised test's name.
    const char* name;
    const char* locale;  // LC_TIME
    // Regular expression that the whole date line must match.
    const char* pattern;
};

class RunDateTest : public EnduranceProgramTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(RunDateTest, FollowsTheSystemsTimeFormat) {
    // A non-C locale is compiled into the scratch folder and found through LOCPATH, so no
    // system-wide locale is needed; if localedef fails here the case is skipped instead of
    // failing.
    const std::string locales = (folder / "locales").string();
    if (std::string(GetParam().locale) != "C") {
        const std::string make = "localedef -i ru_RU -f UTF-8 " + locales + "/ru_RU.UTF-8";
        std::filesystem::create_directories(locales);
        if (std::system((make + " >/dev/null 2>&1").c_str()) != 0)
            GTEST_SKIP() << "cannot build the locale ru_RU.UTF-8 here";
    }
    // LC_ALL is removed because it would override LC_TIME; LC_NUMERIC is pinned to C so only the
    // time format varies; the child inherits these when it is constructed below.
    ScopedEnvironment environment({{"LOCPATH", locales},
                                   {"LC_ALL", std::nullopt},
                                   {"LC_TIME", GetParam().locale},
                                   {"LC_NUMERIC", "C"}});
    // A 10 s pause keeps the run going long enough to read the date, after which SIGINT ends it
    // with status 3 like any interrupted run.
    ChildProcess run({KESTREL_ENDURANCE, "--port", path, "--delay", "10000"},
                     (folder / "stderr.txt").string());
    bool ended = false;
    // The date is the line right after "Дата тестирования:".
    while (run.readLine(std::chrono::seconds(10), &ended) != "Дата тестирования:" && !ended) {
    }
    // If output ended before the date, this read returns no date and the regex check fails.
    const std::string date = run.readLine(std::chrono::seconds(10), &ended);
    run.signal(SIGINT);
    EXPECT_TRUE(std::regex_match(date, std::regex(GetParam().pattern))) << date;
    EXPECT_EQ(run.wait(), 3);
}

// The C case expects slashes and a two-digit year, the Russian case dots and a four-digit year.
INSTANTIATE_TEST_SUITE_P(Locales, RunDateTest,
                         ::testing::Values(DateCase{"C", "C", R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d)"},
                                           DateCase{"Russian", "ru_RU.UTF-8",
                                                    R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnduranceProgramTest, TakesABarePortAsWell) {
    // The port is given without --port; the run still fails only on --passes 0, so the bare
    // argument was taken as the port.
    ChildProcess run({KESTREL_ENDURANCE, path, "--passes", "0"}, (folder / "stderr.txt").string());
    EXPECT_EQ(run.wait(), 2);
    EXPECT_NE(Errors().find("Неверное количество циклов теста"), std::string::npos) << Errors();
}

TEST_F(EnduranceProgramTest, AnAbortedRunExitsWith3) {
    // With command 39 refused, the run aborts inside the pass: status 3, "Конец теста" still
    // printed, and the error message written to standard error.
    Control("nak-command 39");
    std::vector<std::string> output;
    EXPECT_EQ(RunEndurance({"--delay", "0"}, &output), 3);
    EXPECT_NE(std::find(output.begin(), output.end(), "Конец теста"), output.end());
    EXPECT_NE(Errors().find("Ошибка приема команды"), std::string::npos) << "messages go to stderr";
}

TEST_F(EnduranceProgramTest, APortThatCannotBeOpenedIsToldWhyAndNothingStarts) {
    ChildProcess run({KESTREL_ENDURANCE, "--port", "/dev/kestrel-no-such-port"},
                     (folder / "stderr.txt").string());
    bool ended = false;
    // The first read already returns an empty string: nothing at all reaches standard output.
    EXPECT_EQ(run.readLine(std::chrono::seconds(10), &ended), "");
    EXPECT_EQ(run.wait(), 2);
    // rfind from 0 requires standard error to begin with these two lines.
    EXPECT_EQ(Errors().rfind("Невозможно подключить порт\nУстройства /dev/kestrel-no-such-port нет "
                             "в системе.",
                             0),
              0u)
        << Errors();
}

TEST_F(EnduranceProgramTest, InterruptStopsAtTheNextCheckpoint) {
    // The long pause keeps the run inside its pass when SIGINT arrives right after the time is
    // set; the program finishes the current step and prints the stop line last.
    const auto run = StartAndReadUpTo({"--delay", "10000"}, "Установка времени - успешно");
    run->signal(SIGINT);
    const std::vector<std::string> rest = ReadToEnd(*run);
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(rest.back(), "Тест остановлен");
    EXPECT_EQ(run->wait(), 3);
}

// The printer's line goes away in the middle of a pass: one line on standard error, the run
// stops at its next checkpoint, and the status says it did not end.
TEST_F(EnduranceProgramTest, ALostPortIsToldOnceAndStopsTheRun) {
    const auto run = StartAndReadUpTo({"--delay", "0"}, "Установка времени - успешно");
    // The emulator drops the line once the run is under way, with no pause, so the next exchange
    // meets the lost port.
    Control("hangup");
    const std::vector<std::string> rest = ReadToEnd(*run);
    EXPECT_EQ(run->wait(), 3);
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(rest.back(), "Тест остановлен");
    // At most one log line starting with "Ошибка": the lost port is not reported once per failed
    // request.
    EXPECT_LE(std::count_if(rest.begin(), rest.end(),
                            [](const std::string& line) { return line.rfind("Ошибка", 0) == 0; }),
              1);
    // Standard error holds exactly this one line.
    EXPECT_EQ(Errors(), "Потеряна связь с регистратором: порт " + path + " недоступен\n");
}

class StopSignalTest : public EnduranceProgramTest, public ::testing::WithParamInterface<int> {};

// A service manager's SIGTERM and a closed terminal's SIGHUP stop the run like SIGINT: at the
// next checkpoint, with the log saved.
TEST_P(StopSignalTest, StopsAtTheNextCheckpointAndSavesTheLog) {
    const auto log = folder / "run.log";
    const auto run = StartAndReadUpTo({"--delay", "10000", "--log", log.string()},
                                      "Установка времени - успешно");
    run->signal(GetParam());
    // The output is drained only so that wait() follows the program's exit; its lines are not
    // checked.
    ReadToEnd(*run);
    EXPECT_EQ(run->wait(), 3);
    const std::string saved = ScratchFolder::Read(log);
    // The saved log, written with CR LF line ends, must contain the stop line.
    EXPECT_NE(saved.find("\xD2\xE5\xF1\xF2 \xEE\xF1\xF2\xE0\xED\xEE\xE2\xEB\xE5\xED\r\n"),
              std::string::npos)
        << "the saved log ends with the stop line";
}

// sigabbrev_np gives the signal's name without the SIG prefix, e.g. "TERM", which names each case.
INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

struct LostOutput {
    const char* name;
    // Shell redirection of standard output, or PIPE for the closed pipe set up in the test.
    const char* redirection;  // of standard output; PIPE: a pipe whose reader is gone
};

class LostOutputTest : public EnduranceProgramTest,
                       public ::testing::WithParamInterface<LostOutput> {};

// The log that cannot reach standard output is reported and the exit status says so; the run
// itself goes on and --log keeps the whole log. (The quick turnaround: the same pass, sooner.)
TEST_P(LostOutputTest, IsReportedAndTheLogFileStillSaved) {
    const auto log = folder / "run.log";
    std::string redirection = GetParam().redirection;
    int ends[2];
    // Both pipe ends stay open in this process until after the run, and the shell started by
    // std::system inherits the write end, so ">&N" can point standard output at a pipe with no
    // reader.
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);  // the reader is gone before the first line
    // For PIPE the redirection becomes ">&" plus the write end's descriptor number.
    if (redirection == "PIPE") redirection = ">&" + std::to_string(ends[1]);
    const std::string command = std::string(KESTREL_ENDURANCE) + " --port " + path +
                                " --passes 1 --delay 0 --no-fiscal --timer-wait 0 --quick --log " +
                                log.string() + " " + redirection + " 2>" +
                                (folder / "stderr.txt").string();
    // std::system runs the command in a shell and returns a wait status rather than the exit code.
    const int result = std::system(command.c_str());
    close(ends[1]);
    // A run ended by a signal, such as SIGPIPE from the closed pipe, gives -1 here and fails; the
    // program must exit normally with status 5.
    EXPECT_EQ(WIFEXITED(result) ? WEXITSTATUS(result) : -1, 5) << Errors();
    EXPECT_NE(Errors().find("Стандартный вывод не записан"), std::string::npos) << Errors();
    // The summary on standard error reports a finished run with no errors.
    EXPECT_NE(Errors().find("тест: 0, без ошибок"), std::string::npos) << Errors();
    // The --log file still receives the whole log, up to its final error count.
    EXPECT_NE(ScratchFolder::Read(log).find("\xCE\xE1\xF9\xE5\xE5 \xEA\xEE\xEB\xE8\xF7\xE5"
                                            "\xF1\xF2\xE2\xEE \xEE\xF8\xE8\xE1\xEE\xEA: 0"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Outputs, LostOutputTest,
                         ::testing::Values(LostOutput{"FullDisk", ">/dev/full"},
                                           LostOutput{"ReaderGone", "PIPE"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SynEscape {
    const char* name;
    // Sent in this order, 200 ms apart.
    std::vector<int> signals;
};

class SynEscapeTest : public EnduranceProgramTest,
                      public ::testing::WithParamInterface<SynEscape> {};

// A printer that keeps sending SYN keeps an exchange waiting; a second SIGINT, a SIGTERM or the
// SIGHUP of a dropped ssh session ends it at once and the run stops with its log saved.
TEST_P(SynEscapeTest, EndsTheWaitAndStopsTheRun) {
    const auto log = folder / "run.log";
    ChildProcess run(
        {KESTREL_ENDURANCE, "--port", path, "--delay", "0", "--no-fiscal", "--log", log.string()},
        (folder / "stderr.txt").string());
    bool ended = false;
    while (run.readLine(std::chrono::seconds(10), &ended) != "Установка времени - успешно" &&
           !ended) {
    }
    // After the time is set the emulator starts sending SYN without end; 1.5 s lets the program
    // get stuck waiting on an exchange before any signal is sent.
    Control("syn forever");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    // Timing starts before the first signal; the whole escape, including the stop and the saved
    // log, must take under 5 s.
    const auto start = std::chrono::steady_clock::now();
    for (const int signal : GetParam().signals) {
        run.signal(signal);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // Drains standard output to its end, waiting up to 10 s for each line.
    for (ended = false; !ended;) run.readLine(std::chrono::seconds(10), &ended);
    EXPECT_EQ(run.wait(), 3);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Turns the endless SYN off again once the program has exited.
    Control("syn off");
    EXPECT_NE(
        ScratchFolder::Read(log).find("\xD2\xE5\xF1\xF2 \xEE\xF1\xF2\xE0\xED\xEE\xE2\xEB\xE5\xED"),
        std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Signals, SynEscapeTest,
                         ::testing::Values(SynEscape{"TwoInterrupts", {SIGINT, SIGINT}},
                                           SynEscape{"Terminate", {SIGTERM}},
                                           SynEscape{"HangUp", {SIGHUP}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
