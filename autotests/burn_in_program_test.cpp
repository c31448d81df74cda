// kestrel-endurance on several kestrel-emu printers at once, as separate programs.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "ScratchFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

// A short pass: no receipts, no pause, no clock wait, the quick turnaround.
const std::vector<std::string> kQuickPass = {"--passes",     "1", "--delay", "0", "--no-fiscal",
                                             "--timer-wait", "0", "--quick"};

class BurnInProgramTest : public ::testing::Test {
  protected:
    // Starts `count` printers, each with its own factory number; with `traced`, each writes
    // the wire as it saw it (no times) into trace<N>.txt.
    void StartPrinters(int count, bool traced = false) {
        for (int i = 0; i < count; ++i) {
            std::vector<std::string> arguments{KESTREL_EMU, "--fast", "--codepage", "1251"};
            if (traced) arguments.push_back("--trace-no-times");
            printers.push_back(
                std::make_unique<ChildProcess>(arguments, traced ? TracePath(i) : std::string()));
            paths.push_back(printers.back()->readLine());
            ASSERT_EQ(paths.back().rfind("/dev/pts/", 0), 0u) << paths.back();
            Control(i, "serial-number VK0000000" + std::to_string(i + 1));
        }
    }
    void TearDown() override {
        for (auto& printer : printers) printer->stop();
    }

    std::string TracePath(int printer) {
        return (folder / ("trace" + std::to_string(printer) + ".txt")).string();
    }

    void Control(int printer, const std::string& line) {
        printers[static_cast<std::size_t>(printer)]->writeLine(line);
        ASSERT_EQ(printers[static_cast<std::size_t>(printer)]->readLine(), "ok") << line;
    }

    // The requests a printer has received so far.
    int RequestsSeen(int printer) {
        ChildProcess& emulator = *printers[static_cast<std::size_t>(printer)];
        emulator.writeLine("show journal");
        emulator.writeLine("path");  // ends the journal's lines
        int requests = 0;
        for (bool ended = false; !ended;) {
            const std::string line = emulator.readLine(std::chrono::seconds(2), &ended);
            if (line == paths[static_cast<std::size_t>(printer)]) break;
            // An empty journal answers with the command's usage line.
            requests += !ended && !line.empty() && line.rfind("usage:", 0) != 0;
        }
        return requests;
    }

    // The endurance program on `ports` with `arguments`.
    std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& ports,
                                        const std::vector<std::string>& arguments) {
        std::vector<std::string> command{KESTREL_ENDURANCE};
        command.insert(command.end(), ports.begin(), ports.end());
        command.insert(command.end(), arguments.begin(), arguments.end());
        return std::make_unique<ChildProcess>(command, (folder / "stderr.txt").string());
    }

    // Runs it to its end; its output lines and exit status.
    int Run(const std::vector<std::string>& ports, const std::vector<std::string>& arguments,
            std::vector<std::string>* output = nullptr) {
        const auto run = Start(ports, arguments);
        for (bool ended = false; !ended;) {
            const std::string line = run->readLine(std::chrono::seconds(15), &ended);
            if (!ended && output) output->push_back(line);
        }
        return run->wait();
    }

    std::string Errors() { return ScratchFolder::Read(folder / "stderr.txt"); }

    ScratchFolder folder;
    std::vector<std::unique_ptr<ChildProcess>> printers;
    std::vector<std::string> paths;
};

// The summary row of `port` among the output lines, or "".
std::string RowOf(const std::vector<std::string>& output, const std::string& port) {
    for (auto line = output.rbegin(); line != output.rend(); ++line)
        if (line->rfind(port + " ", 0) == 0 && line->find("  № ") == std::string::npos)
            return *line;
    return "";
}

TEST_F(BurnInProgramTest, EveryPrinterGetsItsLogAndRowAndTheWorstStatusCounts) {
    StartPrinters(3);
    Control(1, "nak-command 42");  // the non-fiscal text refused: errors, the run goes on
    const auto logs = folder / "logs";
    std::vector<std::string> output;
    const int status = Run(paths,
                           {"--passes", "2", "--delay", "0", "--no-fiscal", "--timer-wait", "0",
                            "--quick", "--log-dir", logs.string()},
                           &output);
    EXPECT_EQ(status, 1) << Errors();
    for (int i = 0; i < 3; ++i) {
        const std::string& port = paths[static_cast<std::size_t>(i)];
        const std::string row = RowOf(output, port);
        SCOPED_TRACE(row);
        EXPECT_TRUE(std::regex_search(
            row, std::regex("VK0000000" + std::to_string(i + 1) + R"( +2 +\d{3,} +\d+ +)" +
                            (i == 1 ? "1 с ошибками" : "0 без ошибок"))));
        const std::string log =
            ScratchFolder::Read(logs / (port.substr(port.rfind('/') + 1) + ".log"));
        EXPECT_EQ(log.rfind("\xD2\xE5\xF1\xF2 Velkor VK4410T\r\n", 0), 0u) << "Windows-1251, CR LF";
        EXPECT_EQ(
            log.find("\xCE\xF8\xE8\xE1\xEA\xE0 \xEF\xE5\xF7\xE0\xF2\xE8") != std::string::npos,
            i == 1)
            << "only the faulty printer's log holds its failures";
    }
    // Progress lines name each printer with its factory number as it goes.
    EXPECT_NE(std::find_if(output.begin(), output.end(),
                           [&](const std::string& line) {
                               return line.rfind(paths[2] + "  № VK00000003  проход 1/2", 0) == 0;
                           }),
              output.end());
    EXPECT_NE(Errors().find(paths[1] + ": Ошибка приема команды"), std::string::npos) << Errors();
    for (const std::string& line : output)
        EXPECT_EQ(line.find('\033'), std::string::npos) << "plain lines through a pipe: " << line;
}

// Each printer's wire is what a run on its port alone sends, and three take no longer than one.
TEST_F(BurnInProgramTest, ThreeAtOnceSendWhatEachSendsAloneInTheTimeOfOne) {
    StartPrinters(4, true);
    // A real printer takes its time over each answer; the time is the line's, not the PC's.
    for (int i = 0; i < 4; ++i) Control(i, "slow 10");
    const auto aloneStart = Clock::now();
    ASSERT_EQ(Run({paths[0]}, kQuickPass), 0) << Errors();
    const auto alone = Clock::now() - aloneStart;
    const auto togetherStart = Clock::now();
    ASSERT_EQ(Run({paths[1], "--port", paths[2], paths[3]}, kQuickPass), 0) << Errors();
    const auto together = Clock::now() - togetherStart;
    for (auto& printer : printers) printer->stop();
    // What the tool sent, request by request. The clock's data (and so that frame's bytes)
    // differ from one minute to the next; everything else must not.
    const std::regex clockFrame(R"(^->   61 .*$)");
    const auto wire = [&](int printer) {
        std::istringstream lines(ScratchFolder::Read(TracePath(printer)));
        std::string sent;
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("->", 0) == 0)
                sent += std::regex_replace(line, clockFrame, "->   61 <clock>") + "\n";
        return sent;
    };
    const std::string single = wire(0);
    EXPECT_GT(std::count(single.begin(), single.end(), '\n'), 250);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(wire(i), single) << "printer " << i;
    EXPECT_LT(std::chrono::duration<double>(together).count(),
              1.3 * std::chrono::duration<double>(alone).count())
        << "alone " << std::chrono::duration<double>(alone).count() << " s";
}

// One printer that stops answering, one that is unplugged: the others run on unslowed.
TEST_F(BurnInProgramTest, APrinterThatFailsOrGoesNeitherStopsNorSlowsTheOthers) {
    StartPrinters(3);
    Control(0, "silent 1000");
    const auto run = Start(paths, {"--passes", "3", "--delay", "100", "--no-fiscal", "--timer-wait",
                                   "0", "--quick", "--json"});
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    Control(1, "hangup");
    bool ended = false;
    const std::string json = run->readLine(std::chrono::seconds(15), &ended);
    EXPECT_EQ(run->wait(), 3) << Errors();
    const std::string object = R"x(\{"port":"([^"]+)","factoryNumber":"([^"]*)","passes":(\d+),)x"
                               R"x("exchanges":(\d+),"errors":(\d+),"status":(\d)\})x";
    std::smatch found;
    ASSERT_TRUE(std::regex_match(json, found,
                                 std::regex("\\[" + object + "," + object + "," + object + "\\]")))
        << json;
    EXPECT_EQ(found[1], paths[0]);
    EXPECT_EQ(found[6], "2") << "never answered: not started";
    EXPECT_EQ(found[7], paths[1]);
    EXPECT_EQ(found[12], "3") << "unplugged: stopped";
    EXPECT_EQ(found[14], "VK00000003");
    EXPECT_EQ(found[15], "3") << "all passes ran";
    EXPECT_EQ(found[17], "0");
    EXPECT_EQ(found[18], "0");
    EXPECT_NE(Errors().find(paths[1] + ": Потеряна связь с регистратором"), std::string::npos)
        << Errors();
}

// Ctrl+C, SIGTERM and SIGHUP stop every run at its next checkpoint, each log saved.
class BurnInStopTest : public BurnInProgramTest, public ::testing::WithParamInterface<int> {};

TEST_P(BurnInStopTest, StopsEveryRunAtItsNextCheckpoint) {
    StartPrinters(3);
    const auto logs = folder / "logs";
    const auto run = Start(paths, {"--delay", "10000", "--log-dir", logs.string()});
    std::set<std::string> started;
    for (bool ended = false; started.size() < 3 && !ended;) {
        const std::string line = run->readLine(std::chrono::seconds(10), &ended);
        if (line.find("подтест 1 ") != std::string::npos)
            started.insert(line.substr(0, line.find(' ')));
    }
    const auto stopped = Clock::now();
    run->signal(GetParam());
    std::vector<std::string> output;
    for (bool ended = false; !ended;)
        output.push_back(run->readLine(std::chrono::seconds(10), &ended));
    EXPECT_EQ(run->wait(), 3) << Errors();
    EXPECT_LT(Clock::now() - stopped, std::chrono::seconds(3));
    for (const std::string& port : paths) {
        EXPECT_NE(RowOf(output, port).find("3 прерван или остановлен"), std::string::npos) << port;
        const std::string log =
            ScratchFolder::Read(logs / (port.substr(port.rfind('/') + 1) + ".log"));
        EXPECT_NE(log.find("\xD2\xE5\xF1\xF2 \xEE\xF1\xF2\xE0\xED\xEE\xE2\xEB\xE5\xED\r\n"),
                  std::string::npos)
            << port << ": the saved log ends with the stop line";
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, BurnInStopTest, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

struct RefusedCase {
    const char* name;
    std::vector<std::string> arguments;  // PORT0, PORT1: the printers' devices
    const char* message;
};

class BurnInRefusedTest : public BurnInProgramTest,
                          public ::testing::WithParamInterface<RefusedCase> {};

// Command lines that cannot be run as asked start nothing: no printer hears a request.
TEST_P(BurnInRefusedTest, StartsNothing) {
    StartPrinters(2);
    const auto log = folder / "run.log";
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments)
        arguments.push_back(argument == "PORT0"   ? paths[0]
                            : argument == "PORT1" ? paths[1]
                            : argument == "LOG"   ? log.string()
                                                  : argument);
    EXPECT_EQ(Run({}, arguments), 2);
    EXPECT_NE(Errors().find(GetParam().message), std::string::npos) << Errors();
    EXPECT_EQ(RequestsSeen(0), 0);
    EXPECT_EQ(RequestsSeen(1), 0);
    EXPECT_FALSE(std::filesystem::exists(log));
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, BurnInRefusedTest,
    ::testing::Values(
        RefusedCase{"LogWithSeveralPorts",
                    {"PORT0", "PORT1", "--log", "LOG"},
                    "--log FILE takes one port; give --log-dir DIR for several"},
        RefusedCase{"SamePortTwice", {"PORT0", "--port", "PORT0"}, "is given twice"},
        RefusedCase{"LogAndLogFolder",
                    {"PORT0", "--log", "LOG", "--log-dir", "/tmp"},
                    "--log or --log-dir, not both"},
        RefusedCase{"DemoAndPorts", {"--demo", "PORT0", "PORT1"}, "a port or --demo, not both"}),
    [](const auto& info) { return std::string(info.param.name); });

// A port that cannot be opened is that printer's "not started"; the others run.
TEST_F(BurnInProgramTest, APortThatCannotBeOpenedLeavesTheOthersRunning) {
    StartPrinters(1);
    std::vector<std::string> output;
    EXPECT_EQ(Run({"/dev/kestrel-no-such-port", paths[0]}, kQuickPass, &output), 2);
    EXPECT_NE(RowOf(output, "/dev/kestrel-no-such-port").find("2 не начат"), std::string::npos);
    EXPECT_NE(RowOf(output, paths[0]).find("0 без ошибок"), std::string::npos);
    EXPECT_NE(Errors().find("/dev/kestrel-no-such-port: Невозможно подключить порт"),
              std::string::npos)
        << Errors();
}

// On a terminal the progress lines are refreshed in place: the cursor goes back up over them
// and each line is cleared before it is written again; through a pipe there is none of that.
TEST_F(BurnInProgramTest, OnATerminalTheLinesAreRefreshedInPlace) {
    StartPrinters(2);
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    std::string shown;
    std::atomic<bool> ended{false};
    std::thread reader([&] {
        while (!ended) {
            pollfd request{terminal, POLLIN, 0};
            char bytes[4096];
            const ssize_t got =
                poll(&request, 1, 50) > 0 ? ::read(terminal, bytes, sizeof bytes) : 0;
            if (got > 0) shown.append(bytes, static_cast<std::size_t>(got));
        }
    });
    std::string command = std::string(KESTREL_ENDURANCE) + " " + paths[0] + " " + paths[1];
    for (const std::string& argument : kQuickPass) command += " " + argument;
    command += " >" + std::string(ptsname(terminal)) + " 2>" + (folder / "stderr.txt").string();
    const int result = std::system(command.c_str());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ended = true;
    reader.join();
    ::close(terminal);
    EXPECT_EQ(WIFEXITED(result) ? WEXITSTATUS(result) : -1, 0) << Errors();
    EXPECT_NE(shown.find("\033[2A"), std::string::npos) << "back up over the two lines";
    EXPECT_NE(shown.find("\r\033[K" + paths[1] + "  № VK00000002  проход 1/1"), std::string::npos);
    EXPECT_NE(shown.find("Порт"), std::string::npos) << "the summary below the lines";
}

// The report is written for one port too, and the log on standard output stays as it was.
TEST_F(BurnInProgramTest, OnePortWritesItsReportAndKeepsItsLogOnStandardOutput) {
    StartPrinters(1);
    const auto report = folder / "report.html";
    std::vector<std::string> arguments = kQuickPass;
    arguments.insert(arguments.end(), {"--report", report.string()});
    std::vector<std::string> output;
    EXPECT_EQ(Run({paths[0]}, arguments, &output), 0) << Errors();
    ASSERT_FALSE(output.empty());
    EXPECT_EQ(output.front(), "Тест Velkor VK4410T");
    EXPECT_EQ(output.back(), "******************************") << "no table after the log";
    const std::string html = ScratchFolder::Read(report);
    EXPECT_NE(html.find("<td>VK00000001</td>"), std::string::npos);
    EXPECT_NE(html.find("<svg"), std::string::npos);
}

}  // namespace
