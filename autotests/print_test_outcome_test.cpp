// How the print test ends, told apart: printed, refused by the printer, not answered, or refused
// before anything was sent; with the messages the user reads and the lines the printer got.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "InMemoryPrinterFixture.h"
#include "MessageRecorder.h"
#include "PrintTest.h"

namespace {

// The print test's page with its two inputs, and no window around it.
class PrintTestRecorder : public PrintTestHost {
  public:
    // The two inputs the print test reads through characterText and linesText. A case's prepare
    // may change them before the run: "3x" in lines makes the run end as Refused with no line
    // sent.
    std::string character = "Ш";
    std::string lines = "3";
    // runState hands this out by reference, so after each run the test can check that BusyCode is
    // back to 0 and LongTestRunning is false, whatever the outcome.
    RunState state;

    std::string characterText() override { return character; }
    std::string linesText() override { return lines; }
    // Every message the run shows goes through ShowMessage, where the fixture's MessageRecorder
    // collects it; the test compares only the last one.
    void show(const std::string& text, MessageKind kind) override { ShowMessage(text, kind); }
    // letEventsThrough, pumpEvents and wait have empty bodies, so the run goes straight from one
    // request to the next without pausing.
    void letEventsThrough() override {}
    void pumpEvents() override {}
    void wait(int) override {}
    RunState& runState() override { return state; }
};

struct PrintCase {
    const char* name;
    std::function<void(InMemoryPrinter&, PrintTestRecorder&)> prepare;
    Outcome outcome;
    std::string lastMessage;
    int linesPrinted;  // requests of command 42
};

class PrintTestOutcomeTest : public InMemoryPrinterFixture,
                             public ::testing::WithParamInterface<PrintCase> {
  protected:
    // Counts the journal entries sent with the given command. With lines "3" and nothing in the
    // way, command 42 appears 3 times, as the Printed case expects.
    int Count(int command) const {
        return static_cast<int>(std::count_if(printer.journal.begin(), printer.journal.end(),
                                              [&](const auto& s) { return s.command == command; }));
    }

    PrintTestRecorder around;
    MessageRecorder recorder;
};

TEST_P(PrintTestOutcomeTest, EndsAsThePrinterAnswered) {
    // prepare changes the emulator or the inputs before PrintTest is built, so the first request
    // already meets the changed printer.
    GetParam().prepare(printer, around);
    EXPECT_EQ(PrintTest(around).run(), GetParam().outcome);
    ASSERT_FALSE(recorder.messages.empty());
    EXPECT_EQ(recorder.messages.back(), GetParam().lastMessage);
    // A request that goes unanswered still counts. LineNotAnswered expects 1 because only the
    // first line request was sent. ClosingGetsNak expects 3 because all lines were printed before
    // the close (39) got its NAK.
    EXPECT_EQ(Count(42), GetParam().linesPrinted);
    EXPECT_EQ(around.state.BusyCode, 0);
    EXPECT_FALSE(around.state.LongTestRunning);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, PrintTestOutcomeTest,
    ::testing::Values(
        PrintCase{"Printed", [](auto&, auto&) {}, Outcome::Done, "Нефискальный чек - успешно", 3},
        PrintCase{"OpeningRefusedByThePrinter",
                  [](auto& p, auto&) {
                      // The receipt kind is set in the emulator's state before the run. This case
                      // expects PrinterError with no line sent, so the opening gets an answer that
                      // refuses it, not silence.
                      p.printer.state().receipt.kind = emulator::ReceiptKind::NonFiscal;
                  },
                  Outcome::PrinterError, "Ошибка открытия нефискального чека", 0},
        PrintCase{"OpeningNotAnswered",
                  [](auto& p, auto&) {
                      // silentWhen is checked for each request; returning true for command 38
                      // leaves only the opening unanswered, so the run ends as NoAnswer before any
                      // line.
                      p.silentWhen = [](const auto& sent) { return sent.command == 38; };
                  },
                  Outcome::NoAnswer, "Ошибка открытия нефискального чека", 0},
        PrintCase{"LineNotAnswered",
                  [](auto& p, auto&) {
                      p.silentWhen = [](const auto& sent) { return sent.command == 42; };
                  },
                  Outcome::NoAnswer, "Ошибка закрытия нефискального чека", 1},
        PrintCase{"ClosingGetsNak", [](auto& p, auto&) { p.nakCommands = {39}; }, Outcome::NoAnswer,
                  "Ошибка закрытия нефискального чека", 3},
        PrintCase{"LinesNotANumber", [](auto&, auto& around) { around.lines = "3x"; },
                  Outcome::Refused, "Некорректное количество циклов", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
