// The endurance run against the virtual printer on an in-memory line: whole passes in
// milliseconds, with the log and the requests checked line by line.

#include <gtest/gtest.h>

#include <fstream>

#include "DisplayAlphabet.h"
#include "EnduranceRun.h"
#include "InMemoryPrinterFixture.h"
#include "LinkState.h"
#include "LongTestGuard.h"
#include "MessageRecorder.h"
#include "RecordingEnduranceHost.h"
#include "Results.h"
#include "Windows1251.h"

namespace {

using Lines = std::vector<std::string>;

// Reads the file line by line; getline drops each '\n', and a missing file gives an empty list.
Lines ReadLines(const std::string& path) {
    std::ifstream file(path);
    Lines lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

// The log from its first line equal to `from` on.
Lines From(const Lines& log, const std::string& from) {
    // With no such line the result is empty, so later Contains checks on it are false.
    const auto at = std::find(log.begin(), log.end(), from);
    return Lines(at, log.end());
}

bool Contains(const Lines& log, const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
}

// Returns log.size() when the line is absent from `from` on.
std::size_t IndexOf(const Lines& log, const std::string& line, std::size_t from = 0) {
    const auto at = std::find(log.begin() + static_cast<long>(from), log.end(), line);
    return static_cast<std::size_t>(at - log.begin());
}

// Runs EnduranceRun in-process against the in-memory printer; `around` both supplies the run's
// inputs (passes, pause, cashier, stop) and records what the run did, and `recorder` collects the
// messages shown to the user.
class EnduranceRunTest : public InMemoryPrinterFixture {
  protected:
    // Each call makes a whole new run on the same host and printer, so the host's log and the
    // printer's journal keep growing across calls.
    Outcome Run() { return run.run(); }

    // The requests other than the customer display's, as "code data" in UTF-8.
    Lines Requests() const {
        Lines requests;
        for (const auto& sent : printer.journal)
            if (sent.command != 100 && sent.command != 35 && sent.command != 47)
                requests.push_back(std::to_string(sent.command) + " " +
                                   Windows1251ToUtf8(sent.data));
        return requests;
    }

    // Counts over the whole journal, including the display commands that Requests() leaves out.
    int Count(int command) const {
        return static_cast<int>(std::count_if(printer.journal.begin(), printer.journal.end(),
                                              [&](const auto& s) { return s.command == command; }));
    }

    RecordingEnduranceHost around;
    MessageRecorder recorder;
    // Declared after `around`, so the host is constructed before the run that refers to it.
    EnduranceRun run{around};
};

TEST_F(EnduranceRunTest, OnePassWritesTheExpectedLogAndSendsTheExpectedRequests) {
    ASSERT_EQ(Run(), Outcome::Done);
    // The full log must equal the fixture file line for line.
    EXPECT_EQ(around.log, ReadLines(std::string(KESTREL_FIXTURES) + "/endurance_one_pass.txt"));
    EXPECT_TRUE(recorder.messages.empty());
    const Lines expected = {
        "90 1",
        "90 1",
        "43 0У К Р А Ї Н А",
        "43 1м. К и ї в",
        "43 2АТ \"ВЕЛКОР УКРАЇНА\"",
        "43 3тел. +380 44 000-00-00",
        "43 4",
        "43 5",
        "43 6",
        "43 7",
        "74 W",
        "61 12-12-26 10:05",
        "71 ",
        "90 1",
        "62 ",
        "99 ",
        "69 7419,2",
        "38 ",
        "42 НеФиСкАлЬнЫй  Текст",
        "42    НеФиСкАлЬнЫй  Текст",
        "42       НеФиСкАлЬнЫй  Текст",
        "42         НеФиСкАлЬнЫй  Текст",
        "42            НеФиСкАлЬнЫй  Текст",
        "39 ",
        "69 7419,0",
        "70 10.00",
        "70 -10.00",
        "107 PА100,1,1.25,7419,Кулебяка",
        "48 00001,7419,00001,I",
        "54 Фискальный  ТеКсТ",
        "52 100*4.000,-5.00",
        "51 11;-1.00",
        "53 \tP10.00",
        "33 ",
        "56 ",
        "85 00001,7419,00001,I",
        "54 Фискальный  ТеКсТ",
        "52 100*2.000;-1.00",
        "53 \tP5.00",
        "33 ",
        "56 ",
        "111 7419,S",
        "69 7419,0",
        "62 ",
        "62 ",
    };
    EXPECT_EQ(Requests(), expected);
    // 18 pauses: one after each of the 18 sub-tests except sub-test 8, plus one for the timer.
    EXPECT_EQ(around.waits.size(), 18u) << "a pause after every sub-test but 8, and the timer";
    EXPECT_EQ(around.busy, 0);
    EXPECT_EQ(around.total, 0);
    // The button states recorded, in order: one change at the start of the run and one at its end.
    EXPECT_EQ(around.buttons, (std::vector<std::pair<bool, bool>>{{false, true}, {true, false}}));
}

TEST_F(EnduranceRunTest, DisplayRowsSendEveryWindowOfTheAlphabet) {
    // Without a fiscal receipt nothing clears the display, so its row at the end shows the last
    // window sent.
    printer.printer.setWindows1251Mode(true);            // plain row commands
    around.skipFiscalInPass = [](int) { return true; };  // closing a receipt clears the display
    ASSERT_EQ(Run(), Outcome::Done);
    // 120 windows, one per starting character of the alphabet, each sent with both 35 and 47.
    EXPECT_EQ(Count(35), 120);
    EXPECT_EQ(Count(47), 120);
    EXPECT_EQ(printer.printer.displayRow(0), Windows1251ToUtf8(DisplayWindow(119)));
}

TEST(DisplayAlphabetTest, IsTheHundredAndTwentyCharactersWrittenTwice) {
    const std::string once = Utf8ToWindows1251(kDisplayAlphabet);
    std::string expected;
    // 26 + 26 + 26 + 8 + 26 + 8 = 120 single-byte characters.
    for (int c = 0x41; c <= 0x5A; ++c) expected += static_cast<char>(c);
    for (int c = 0x61; c <= 0x7A; ++c) expected += static_cast<char>(c);
    for (int c = 0xC0; c <= 0xD9; ++c) expected += static_cast<char>(c);
    expected += "\xFC\xDB\xDA\xDD\xDE\xDF\xAA\xAF";
    for (int c = 0xE0; c <= 0xF9; ++c) expected += static_cast<char>(c);
    expected += "\xFC\xFB\xFA\xFD\xFE\xFF\xBA\xBF";
    EXPECT_EQ(once, expected);
    EXPECT_EQ(DisplayWindow(0), expected.substr(0, 20));
    // Windows are 20 characters long and wrap around: window 119 is the last character followed by
    // the first 19.
    EXPECT_EQ(DisplayWindow(119), expected.substr(119) + expected.substr(0, 19));
}

TEST_F(EnduranceRunTest, WithoutFiscalReceiptsAPassRunsSubtests1To9And18) {
    around.passes = "2";
    // Called at each pass; only pass 2 skips the fiscal sub-tests.
    around.skipFiscalInPass = [](int pass) { return pass == 2; };  // set during the run
    ASSERT_EQ(Run(), Outcome::Done);
    const Lines second = From(around.log, "Номер прохода теста - 2");
    EXPECT_FALSE(Contains(second, "Z-отчет"));
    EXPECT_FALSE(Contains(second, "Фискальный чек"));
    EXPECT_TRUE(Contains(second, "Тест индикаторов клиента - успешно"));
    // Without the fiscal sub-tests the timer's title follows the display test's success line three
    // lines later.
    EXPECT_EQ(IndexOf(second, "Тест таймера"),
              IndexOf(second, "Тест индикаторов клиента - успешно") + 3);
    // Command 69 is sent three times in pass 1 and once in pass 2.
    EXPECT_EQ(Count(69), 3 + 1) << "X and two Z in pass 1, the X of pass 2";
    EXPECT_EQ(Count(48), 1);
}

// The progress names each sub-test by its number, and the log opens it with the title that
// number has; without the fiscal sub-tests a pass shows 1 to 9 and 18.
TEST_F(EnduranceRunTest, EachSubtestOpensWithTheTitleOfItsNumber) {
    around.passes = "2";
    around.skipFiscalInPass = [](int pass) { return pass == 2; };
    ASSERT_EQ(Run(), Outcome::Done);
    std::vector<int> numbers;
    // Each progress entry pairs a sub-test number with the index of the log line it began at: a
    // row of asterisks, then that number's title.
    for (const auto& [number, logged] : around.progress) {
        numbers.push_back(number);
        ASSERT_LT(logged + 1, around.log.size());
        EXPECT_EQ(around.log[logged], "******************************") << number;
        EXPECT_EQ(around.log[logged + 1], EnduranceSubtestTitle(number)) << number;
    }
    std::vector<int> expected;
    for (int number = 1; number <= 18; ++number) expected.push_back(number);
    // 18 sub-tests in pass 1, then the ten that run without fiscal receipts in pass 2: 28 entries
    // in all.
    for (int number : {1, 2, 3, 4, 5, 6, 7, 8, 9, 18}) expected.push_back(number);
    EXPECT_EQ(numbers, expected);
    // Numbers outside 1 to 18 have an empty title.
    EXPECT_STREQ(EnduranceSubtestTitle(0), "");
    EXPECT_STREQ(EnduranceSubtestTitle(19), "");
}

TEST_F(EnduranceRunTest, WithoutFiscalReceiptsAStopIsSeenBeforeSubtest18) {
    // The stop is set while the pass decides to skip the fiscal sub-tests, and the run must notice
    // it before sub-test 18, so the timer never starts.
    around.skipFiscalInPass = [this](int) {
        around.stop = true;  // pressed while sub-test 9 ended; seen at the next checkpoint
        return true;
    };
    ASSERT_EQ(Run(), Outcome::Stopped);
    EXPECT_EQ(around.log.back(), "Тест остановлен");
    EXPECT_FALSE(Contains(around.log, "Тест таймера"));
}

TEST_F(EnduranceRunTest, StopTakesEffectAtTheNextCheckpoint) {
    // The hook sees each log line as it is written; the stop is set as the X-report succeeds.
    around.atLogLine = [this](const std::string& line) {
        if (line == "X-отчет - успешно") around.stop = true;
    };
    ASSERT_EQ(Run(), Outcome::Stopped);
    EXPECT_EQ(around.log.back(), "Тест остановлен");
    // The sub-test finishes first: the line before the stop line is the sub-test's closing " ".
    EXPECT_EQ(around.log[around.log.size() - 2], " ") << "the sub-test finished first";
    // The run clears the stop flag once it has acted on it.
    EXPECT_FALSE(around.stop);
    EXPECT_EQ(around.busy, 0);
    EXPECT_EQ(around.buttons.size(), 1u) << "the buttons stay as the stop left them";
    // Command 38 is the first request after the X report in the expected list, so none being sent
    // means the next sub-test never began.
    EXPECT_EQ(Count(38), 0);
}

// A start handled at a checkpoint of the running test (after "Стоп" gave "Старт" back) is
// refused: nothing is sent, the running test keeps its state and ends as it would have.
TEST_F(EnduranceRunTest, AStartAtACheckpointOfTheRunningTestIsRefused) {
    Outcome inner = Outcome::Done;
    std::size_t requestsBefore = 0;
    around.atLogLine = [&](const std::string& line) {
        if (line != "X-отчет - успешно") return;
        around.stop = true;
        requestsBefore = printer.journal.size();
        // A second run started from inside the first one's log hook, at a moment when the first is
        // still running.
        inner = EnduranceRun(around).run();
    };
    ASSERT_EQ(Run(), Outcome::Stopped);
    EXPECT_EQ(inner, Outcome::AnotherRunning);
    EXPECT_EQ(printer.journal.size(), requestsBefore) << "the refused start sent nothing";
    // The only message is the one about a long test already running.
    EXPECT_EQ(recorder.messages, std::vector<std::string>{LongTestRunningText()});
    EXPECT_EQ(around.log.back(), "Тест остановлен");
    // Once the outer run has ended, another run may start again.
    EXPECT_FALSE(around.runState().LongTestRunning) << "the flag is free again after the run";
}

struct AbortCase {
    const char* name;
    std::function<void(InMemoryPrinter&)> fault;
    std::string failureLine;
};

class AbortTest : public EnduranceRunTest, public ::testing::WithParamInterface<AbortCase> {};

TEST_P(AbortTest, ReceiptFailureEndsTheRun) {
    GetParam().fault(printer);
    ASSERT_EQ(Run(), Outcome::PrinterError);
    // The fault strikes inside pass 1, so the run had begun its passes.
    EXPECT_TRUE(run.passesBegan()) << "ended inside a pass, not before the first";
    const Lines tail(around.log.end() - 2, around.log.end());
    // The run ends right after the failure's own line, with "Конец теста".
    EXPECT_EQ(tail, (Lines{GetParam().failureLine, "Конец теста"}));
    EXPECT_EQ(around.busy, 0);
    // The last button state is the same as after a finished run.
    EXPECT_EQ(around.buttons.back(), std::make_pair(false, true));
    // No summary is written: the single error is not reported as a count.
    EXPECT_FALSE(Contains(around.log, "Общее количество ошибок: 1"));
}

bool InRefund(InMemoryPrinter& p) {
    // Reads the emulator's open receipt, so the faults below hit commands 53 and 56 only in the
    // refund receipt and not in the sale receipt.
    return p.printer.state().receipt.kind == emulator::ReceiptKind::Refund;
}

INSTANTIATE_TEST_SUITE_P(
    Points, AbortTest,
    ::testing::Values(
        AbortCase{"ClosingNonFiscal", [](auto& p) { p.nakCommands = {39}; },
                  "Ошибка закрытия нефискального чека"},
        AbortCase{"Subtotal", [](auto& p) { p.nakCommands = {51}; }, "Ошибка оплаты"},
        AbortCase{"FiscalPayment", [](auto& p) { p.nakCommands = {53}; }, "Ошибка оплаты"},
        AbortCase{"ClosingFiscal", [](auto& p) { p.nakCommands = {56}; },
                  "Ошибка закрытия фискального чека"},
        AbortCase{"RefundPayment",
                  [](auto& p) {
                      // Captures the printer by reference; it is a fixture member and outlives the
                      // run.
                      p.silentWhen = [&p](const auto& s) { return s.command == 53 && InRefund(p); };
                  },
                  "Ошибка оплаты"},
        AbortCase{"ClosingRefund",
                  [](auto& p) {
                      p.silentWhen = [&p](const auto& s) { return s.command == 56 && InRefund(p); };
                  },
                  "Ошибка закрытия чека возврата"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnduranceRunTest, RefusedSalesStillCloseTheirReceipts) {
    // Command 52 is refused in both receipts; each receipt still closes successfully right after
    // its sale error, and the two errors are counted.
    printer.nakCommands = {52};
    ASSERT_EQ(Run(), Outcome::Done);
    EXPECT_EQ(IndexOf(around.log, "Фискальный чек - успешно"),
              IndexOf(around.log, "Ошибка продажи товара") + 1);
    EXPECT_EQ(IndexOf(around.log, "Чек возврата товара - успешно"),
              IndexOf(around.log, "Ошибка возврата товара") + 1);
    EXPECT_TRUE(Contains(around.log, "Общее количество ошибок: 2"));
    EXPECT_EQ(recorder.messages, (Lines{"Ошибка приема команды", "Ошибка приема команды"}));
}

TEST_F(EnduranceRunTest, LowerRowTimeoutsAreSentAgainUpTo20TimesAndAllCounted) {
    bool lowerRow = false;
    int silenced = 0;
    // The exact data of the positioning command sent before lower-row text.
    const std::string lowerPosition = "\x10\x5B\x48\x10\x54\x10\x58";
    printer.silentWhen = [&](const InMemoryPrinter::Sent& sent) {
        if (sent.command != 100) return false;
        // Any command-100 data starting with this three-byte prefix moves the cursor, and the row
        // stays chosen until the next one; lowerRow is true only for the exact lower position.
        if (sent.data.rfind("\x10\x5B\x48", 0) == 0) lowerRow = sent.data == lowerPosition;
        // Window 0 never answers and goes silent 20 times (silenced reaches 20); window 1 goes
        // silent while silenced < 23, i.e. at 20, 21 and 22, so its fourth send is answered.
        const bool silent = lowerRow && (sent.data == "ABCDEFGHIJKLMNOPQRST" ||
                                         (sent.data == "BCDEFGHIJKLMNOPQRSTU" && silenced < 23));
        // A bool adds 0 or 1.
        silenced += silent;
        return silent;
    };
    ASSERT_EQ(Run(), Outcome::Done);
    EXPECT_EQ(silenced, 23) << "window 0 never answers: 20 sends; window 1 fails three times";
    EXPECT_TRUE(Contains(around.log, "Общее количество ошибок: 23"));
    EXPECT_TRUE(recorder.messages.empty()) << "lower-row failures are only counted";
}

TEST_F(EnduranceRunTest, UpperRowFailuresAreCountedOnceEach) {
    bool upperRow = false;
    printer.silentWhen = [&](const InMemoryPrinter::Sent& sent) {
        if (sent.command != 100) return false;
        // The row is taken as the upper one when the positioning data's byte at index 4 is 0x40.
        if (sent.data.rfind("\x10\x5B\x48", 0) == 0) upperRow = sent.data[4] == 0x40;
        // Only window 0 on the upper row stays silent; it is counted once, with a single timeout
        // message.
        return upperRow && sent.data == "ABCDEFGHIJKLMNOPQRST";
    };
    ASSERT_EQ(Run(), Outcome::Done);
    EXPECT_TRUE(Contains(around.log, "Ошибка теста индикаторов клиента"));
    EXPECT_TRUE(Contains(around.log, "Общее количество ошибок: 1"));
    EXPECT_EQ(recorder.messages, Lines{"Таймаут"});
}

TEST_F(EnduranceRunTest, NoCashierOpensTheReceiptsWithOperatorZero) {
    around.cashier = 0;
    ASSERT_EQ(Run(), Outcome::Done);
    const Lines requests = Requests();
    // With no cashier, both receipts are opened with operator 00000, which the printer refuses.
    EXPECT_TRUE(Contains(requests, "48 00000,7419,00001,I"));
    EXPECT_TRUE(Contains(requests, "85 00000,7419,00001,I"));
    EXPECT_TRUE(Contains(around.log, "Ошибка открытия фискального чека"));
    EXPECT_TRUE(Contains(around.log, "Ошибка открытия чека возврата"));
}

TEST_F(EnduranceRunTest, PassesAreReadAsTyped) {
    // Surrounding spaces are accepted, and exactly 25 passes run.
    around.passes = " 25 ";
    around.skipFiscalInPass = [](int) { return true; };
    ASSERT_EQ(Run(), Outcome::Done);
    EXPECT_TRUE(Contains(around.log, "Номер прохода теста - 25"));
    EXPECT_FALSE(Contains(around.log, "Номер прохода теста - 26"));
}

struct RefusalCase {
    const char* name;
    std::string passes;
    std::string pause;
    std::string message;
};

class StartRefusalTest : public EnduranceRunTest,
                         public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(StartRefusalTest, BadInputsAreRefusedAfterTheFirstDiagnostics) {
    around.passes = GetParam().passes;
    around.pause = GetParam().pause;
    ASSERT_EQ(Run(), Outcome::Refused);
    EXPECT_EQ(recorder.messages, Lines{GetParam().message});
    EXPECT_EQ(recorder.kinds, std::vector<MessageKind>{MessageKind::Warning});
    // Only the first diagnostics request is sent before the refusal.
    EXPECT_EQ(Requests(), Lines{"90 1"});
    EXPECT_EQ(around.busy, 0);
    EXPECT_TRUE(around.log.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, StartRefusalTest,
    ::testing::Values(
        RefusalCase{"NoPasses", "", "1500", "Неверное количество циклов теста"},
        RefusalCase{"ZeroPasses", "0", "1500", "Неверное количество циклов теста"},
        RefusalCase{"PassesNotANumber", "1x", "1500", "Неверное количество циклов теста"},
        RefusalCase{"NegativePause", "1", "-1", "Неверная величина задержки \n   между командами"},
        RefusalCase{"PauseNotANumber", "1", "1,5",
                    "Неверная величина задержки \n   между командами"}),
    [](const auto& info) { return std::string(info.param.name); });

struct StateCase {
    const char* name;
    std::function<void(emulator::PrinterState&)> prepare;
};

class IncorrectStateTest : public EnduranceRunTest,
                           public ::testing::WithParamInterface<StateCase> {};

TEST_P(IncorrectStateTest, OpensTheDialogAndRunsNothing) {
    // The printer's state is changed before the run starts; the run must open the state dialog
    // once and send nothing after the first diagnostics.
    GetParam().prepare(printer.printer.state());
    ASSERT_EQ(Run(), Outcome::PrinterNotReady);
    EXPECT_EQ(around.stateDialogs, 1);
    EXPECT_EQ(Requests(), Lines{"90 1"});
    EXPECT_TRUE(around.log.empty());
}

INSTANTIATE_TEST_SUITE_P(
    States, IncorrectStateTest,
    ::testing::Values(
        StateCase{"NotFormatted", [](auto& s) { s.fiscalMemory.formatted = false; }},
        StateCase{"NoTaxRates", [](auto& s) { s.fiscalMemory.taxRatesSet = false; }},
        StateCase{"NoNumbers", [](auto& s) { s.fiscalMemory.numbersProgrammed = false; }},
        StateCase{"FiscalReceiptOpen",
                  [](auto& s) { s.receipt.kind = emulator::ReceiptKind::Fiscal; }},
        StateCase{"RefundReceiptOpen",
                  [](auto& s) { s.receipt.kind = emulator::ReceiptKind::Refund; }},
        StateCase{"NonFiscalReceiptOpen",
                  [](auto& s) { s.receipt.kind = emulator::ReceiptKind::NonFiscal; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnduranceRunTest, FirstDiagnosticsFailing) {
    // A refused first diagnostics request ends the run before any pass, with both the command
    // error and the information error shown.
    printer.nakCommands = {90};
    ASSERT_EQ(Run(), Outcome::NoAnswer) << "the run ends as its identification did";
    EXPECT_FALSE(run.passesBegan());
    EXPECT_EQ(recorder.messages, (Lines{"Ошибка приема команды", "Ошибка получения информации"}));
    EXPECT_EQ(around.busy, 0);
}

TEST_F(EnduranceRunTest, SecondDiagnosticsFailingLetsTheRunGoOn) {
    int diagnostics = 0;
    // Short-circuit evaluation counts only command-90 requests, so the second diagnostics request
    // gets no answer while the first is answered.
    printer.silentWhen = [&](const auto& sent) { return sent.command == 90 && ++diagnostics == 2; };
    ASSERT_EQ(Run(), Outcome::Done);
    EXPECT_EQ(recorder.messages, (Lines{"Таймаут", "Ошибка получения информации"}));
    // Both messages are warnings, and the run goes on.
    EXPECT_EQ(recorder.kinds, std::vector<MessageKind>(2, MessageKind::Warning));
}

TEST_F(EnduranceRunTest, RefusedHeaderLineEndsTheApplication) {
    // The first header line is refused, so no later one is sent; the run ends before its first
    // pass, without writing a log, and ends the application once.
    printer.nakCommands = {43};
    ASSERT_EQ(Run(), Outcome::PrinterError);
    EXPECT_FALSE(run.passesBegan()) << "refused before the first pass";
    EXPECT_EQ(around.endings, 1);
    EXPECT_EQ(recorder.messages, Lines{"Ошибка приема команды"});
    EXPECT_EQ(Count(43), 1);
    EXPECT_TRUE(around.log.empty());
}

TEST_F(EnduranceRunTest, ASecondRunCountsFromZero) {
    printer.nakCommands = {71};
    // The error count is a total kept by the run: the host's `total` stays 0.
    ASSERT_EQ(Run(), Outcome::Done);
    EXPECT_TRUE(Contains(around.log, "Общее количество ошибок: 1"));
    EXPECT_EQ(around.total, 0);
    printer.nakCommands.clear();
    // The host's log keeps growing across runs, so it is cleared to check only the second run's
    // summary.
    around.log.clear();
    ASSERT_EQ(Run(), Outcome::Done);
    EXPECT_TRUE(Contains(around.log, "Общее количество ошибок: 0"));
}

}  // namespace
