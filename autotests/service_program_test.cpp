// kestrel-service against kestrel-emu, as two separate programs.

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "ServiceProgramFixture.h"

namespace {

// Each case may first send control commands to the emulator, joined with semicolons in one string,
// and the loop cuts them apart. With "a;b" it sends "a" (start 0, end 1), then finds no further
// ';', takes the size 3 as the end and sends "b". A trailing ';' adds no empty command, because
// start then equals the size. An empty string sends nothing.
TEST_P(ServiceOperationTest, PrintsWhatTheWindowShowsAndExitsWithItsStatus) {
    std::string controls = GetParam().controls;
    for (std::size_t start = 0; start < controls.size();) {
        std::size_t end = controls.find(';', start);
        if (end == std::string::npos) end = controls.size();
        Control(controls.substr(start, end - start));
        start = end + 1;
    }
    // Runs the program once with the case's arguments, after the emulator has been set up.
    // Standard error is streamed with each failure, so a mismatch shows what the program
    // complained of.
    const ServiceRun run = Run(GetParam().arguments);
    EXPECT_EQ(run.lines, GetParam().lines) << run.errors;
    // The status is checked apart from the lines, so a case that prints the right text with the
    // wrong exit status still fails.
    EXPECT_EQ(run.status, GetParam().status) << run.output() << run.errors;
}

// A warning with a line break comes out as two lines of standard output, split at the break. The
// first line keeps the space that stands before the break.
const char* const kBadPulse[] = {"Некорректная длина импульса ", "   исправьте!!!"};

// Cases for the drawer, service cash and article deletion. The port may come first, or through
// --port after the operation's own arguments. An amount written with a comma is taken, while a
// malformed or non-positive amount ends with status 3. A refusal by the printer ends with status 1
// and an unanswered command with status 2, each after the printer's text and then the operation's
// failure text. The not-a-number text keeps a space before its break that the not-positive text
// lacks.
INSTANTIATE_TEST_SUITE_P(
    Cash, ServiceOperationTest,
    ::testing::Values(
        OperationCase{"DrawerByDefault", {"PORT", "drawer"}, "", {"Открыть ящик - успешно"}, 0},
        OperationCase{"DrawerWithPortOption",
                      {"drawer", "150", "--port", "PORT"},
                      "",
                      {"Открыть ящик - успешно"},
                      0},
        OperationCase{
            "DrawerTooShort", {"PORT", "drawer", "4"}, "", {kBadPulse[0], kBadPulse[1]}, 3},
        OperationCase{"DrawerNak",
                      {"PORT", "drawer"},
                      "nak-command 106",
                      {"Ошибка приема команды", "Ошибка открытия ящика"},
                      2},
        OperationCase{
            "CashIn", {"PORT", "cash-in", "12,5"}, "", {"Служебный внос/вынос - успешно"}, 0},
        OperationCase{"CashOutRefusedByThePrinter",
                      {"PORT", "cash-out", "1000"},
                      "",
                      {"Команда не разрешена", "Ошибка "},
                      1},
        OperationCase{"CashNotPositive",
                      {"PORT", "cash-out", "-5"},
                      "",
                      {"Некорректная сумма для вноса/выноса", "   исправьте!!!"},
                      3},
        OperationCase{"CashNotANumber",
                      {"PORT", "cash-in", "12.5.1"},
                      "",
                      {"Некорректная сумма для вноса/выноса ", "   исправьте!!!"},
                      3},
        OperationCase{
            "DeleteArticles", {"PORT", "delete-articles"}, "", {"Удаление артикулов - успешно"}, 0},
        OperationCase{"DeleteArticlesWrongPassword",
                      {"PORT", "delete-articles", "1111"},
                      "",
                      {"Команда не разрешена", "Ошибка "},
                      1}),
    [](const auto& info) { return std::string(info.param.name); });

// Report cases. A deletion asked with an X report is tried after the report succeeds, and if the
// printer refuses it the run ends with status 1 even though the report said success. Periodic
// ranges are named by the word number or date. A first number such as 1x is rejected with status 3
// and its own quoted text.
INSTANTIATE_TEST_SUITE_P(
    Reports, ServiceOperationTest,
    ::testing::Values(OperationCase{"Sold", {"PORT", "report", "sold"}, "", {"Отчет - успешно"}, 0},
                      OperationCase{"ZWithDeletion",
                                    {"PORT", "report", "z", "--delete-articles"},
                                    "",
                                    {"Отчет - успешно"},
                                    0},
                      OperationCase{"FailedDeletionAfterTheReport",
                                    {"PORT", "--programming-password", "0000", "report", "x",
                                     "--delete-articles"},
                                    "",
                                    {"Отчет - успешно", "Команда не разрешена"},
                                    1},
                      OperationCase{"WrongReportsPassword",
                                    {"PORT", "--reports-password", "1111", "report", "z"},
                                    "",
                                    {"Команда не разрешена", "Ошибка отчета"},
                                    1},
                      OperationCase{"SilentPrinter",
                                    {"PORT", "report", "groups"},
                                    "nak-command 111",
                                    {"Ошибка приема команды", "Ошибка отчета"},
                                    2},
                      OperationCase{"PeriodicByNumber",
                                    {"PORT", "periodic", "short", "number", "1", "12"},
                                    "",
                                    {"Сокращенный отчет выполнен!"},
                                    0},
                      OperationCase{"PeriodicByDate",
                                    {"PORT", "periodic", "full", "date", "01.02.14", "28.02.14"},
                                    "",
                                    {"Полный отчет выполнен!"},
                                    0},
                      OperationCase{"PeriodicNumberNotWhole",
                                    {"PORT", "periodic", "full", "number", "1x", "2"},
                                    "",
                                    {"\"1x\" не является целым числом"},
                                    3}),
    [](const auto& info) { return std::string(info.param.name); });

// Receipt cases. The void operation reads what is open from the printer. With nothing open it
// still ends with status 0, and it prints the same success text whether the control command left a
// non-fiscal or a fiscal receipt open.
INSTANTIATE_TEST_SUITE_P(
    Receipts, ServiceOperationTest,
    ::testing::Values(
        OperationCase{"ZeroReceipt", {"PORT", "zero-receipt"}, "", {"Фискальный чек - успешно"}, 0},
        OperationCase{"ZeroReceiptWrongCashierPassword",
                      {"PORT", "--cashier", "2", "--cashier-password", "1", "zero-receipt"},
                      "",
                      {"Команда не разрешена", "Ошибка открытия фискального чека"},
                      1},
        OperationCase{"VoidNothingOpen", {"PORT", "void"}, "", {"Нет открытых чеков"}, 0},
        OperationCase{
            "VoidNonFiscal", {"PORT", "void"}, "receipt non-fiscal", {"Анулирование - успешно"}, 0},
        OperationCase{
            "VoidFiscal", {"PORT", "void"}, "receipt fiscal", {"Анулирование - успешно"}, 0},
        OperationCase{"VoidSilentPrinter",
                      {"PORT", "--pass-through", "1", "void"},  // no identification first
                      "silent 1",
                      {"Таймаут", "Нет открытых чеков"},
                      2}),
    [](const auto& info) { return std::string(info.param.name); });

// rfind with a start of 0 can only match at the very beginning. Comparing its result with 0
// therefore checks that the single JSON line starts with the operation, outcome, status and
// message, and that the exchanges list opens with command 90.
TEST_F(ServiceProgramTest, JsonCarriesMessagesOutcomeAndExchanges) {
    const ServiceRun run = Run({"--json", "PORT", "cash-in", "12.5"});
    EXPECT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 1u) << run.output();
    const std::string& json = run.lines[0];
    EXPECT_EQ(json.rfind("{\"operation\":\"cash-in\",\"outcome\":\"success\",\"exitStatus\":0,"
                         "\"messages\":[{\"text\":\"Служебный внос/вынос - успешно\",\"kind\":"
                         "\"information\"}],\"exchanges\":[{\"command\":90,",
                         0),
              0u)
        << json;  // the identification that decides the code page, then the operation's own
    // The operation's own command 70 follows as the next exchange object, and the amount typed as
    // 12.5 goes out with two decimals.
    EXPECT_NE(json.find("},{\"command\":70,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"sent\":\"12.50\""), std::string::npos) << json;
}

TEST_F(ServiceProgramTest, JsonKeepsTheLineBreakOfAMessage) {
    const ServiceRun run = Run({"PORT", "--json", "drawer", "151"});
    EXPECT_EQ(run.status, 3);
    ASSERT_EQ(run.lines.size(), 1u) << run.output();
    EXPECT_NE(run.lines[0].find("\"outcome\":\"refused\""), std::string::npos);
    EXPECT_NE(run.lines[0].find("\"text\":\"Некорректная длина импульса \\u000a   исправьте!!!\","
                                "\"kind\":\"warning\""),
              std::string::npos)
        << run.lines[0];
    EXPECT_NE(run.lines[0].find("\"exchanges\":[]"), std::string::npos);
}

// The line goes away while the operation waits for the printer: one line on standard error and
// the status of a port that cannot be used, not one "Таймаут" per command.
TEST_F(ServiceProgramTest, ALostPortIsToldOnce) {
    // The run goes on another thread because Run returns only when the program has exited. The 500
    // ms pause gives the program time to start its drawer command before the control channel hangs
    // up the line. Status 4 is the same one the missing-port usage cases expect.
    Control("slow 1500");
    auto running = std::async(std::launch::async, [this] { return Run({"PORT", "drawer"}); });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Control("hangup");
    const ServiceRun run = running.get();
    EXPECT_EQ(run.status, 4) << run.output();
    EXPECT_EQ(run.errors,
              "kestrel-service: Потеряна связь с регистратором: порт " + path + " недоступен\n");
}

// Every exchange of the operation in the trace file, the quick turnaround on.
TEST_F(ServiceProgramTest, TraceFileHoldsTheOperationsExchanges) {
    // The trace file lives in the fixture's folder, and --trace-no-times keeps times out of its
    // lines. That lets the request line, marked -> and carrying its data, and the end line, marked
    // ==, be found as fixed text.
    const auto trace = folder / "wire.trace";
    const ServiceRun run = Run(
        {"--quick", "--trace-no-times", "--trace-file", trace.string(), "PORT", "drawer", "100"});
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::string lines = ScratchFolder::Read(trace);
    EXPECT_NE(lines.find("->  106 Открыть денежный ящик  \"100\""), std::string::npos) << lines;
    EXPECT_NE(lines.find("==  106 Открыть денежный ящик  конец  "), std::string::npos) << lines;
    EXPECT_TRUE(run.errors.empty()) << run.errors;
}

// Help goes to standard output with status 0. zero-receipt and void are searched for with a line
// break after them, so the help must show them with no arguments. The other entries check the
// arguments each usage takes.
TEST_F(ServiceProgramTest, HelpListsEveryOperationAndExitsClean) {
    const ServiceRun run = Run({"--help"});
    EXPECT_EQ(run.status, 0);
    const std::string help = run.output();
    for (const char* operation :
         {"report sold|programmed|groups|x|z [--delete-articles]",
          "periodic short|full number FIRST LAST", "periodic short|full date DD.MM.YY DD.MM.YY",
          "drawer [MS]", "cash-in AMOUNT", "cash-out AMOUNT", "delete-articles [PASSWORD]",
          "zero-receipt\n", "void\n", "--trace-file FILE", "--quick", "exit status"})
        EXPECT_NE(help.find(operation), std::string::npos) << operation;
    EXPECT_TRUE(run.errors.empty()) << run.errors;
}

// One usage error: the arguments, a piece of text that must appear somewhere in standard error,
// and the exit status.
struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* error;
    int status;
};

class ServiceUsageTest : public ServiceProgramTest,
                         public ::testing::WithParamInterface<UsageCase> {};

// A usage error prints nothing on standard output. Standard error is searched for the expected
// piece rather than compared whole, so the rest of the message may vary.
TEST_P(ServiceUsageTest, GoesToStandardErrorWithItsStatus) {
    const ServiceRun run = Run(GetParam().arguments);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_TRUE(run.lines.empty()) << run.output();
    EXPECT_NE(run.errors.find(GetParam().error), std::string::npos) << run.errors;
}

// Wrong command lines end with status 3, and a port that cannot be opened ends with status 4, its
// message prefixed by the program name. The date check knows month lengths: 31.02.14 is refused
// even though each field is in range. A periodic report without the number or date word is short
// of arguments. A deletion with an article report is refused because deletion goes with X or Z
// only.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceUsageTest,
    ::testing::Values(
        UsageCase{"NoOperation", {"PORT"}, "an operation is needed", 3},
        UsageCase{"UnknownOperation", {"PORT", "fly"}, "unknown operation fly", 3},
        UsageCase{"ExtraArgument", {"PORT", "drawer", "20", "30"}, "unexpected argument 30", 3},
        UsageCase{"MissingAmount", {"PORT", "cash-in"}, "too few arguments", 3},
        UsageCase{"UnknownReport", {"PORT", "report", "y"}, "unknown report y", 3},
        UsageCase{"DeletionAfterAnArticleReport",
                  {"PORT", "report", "sold", "--delete-articles"},
                  "X or Z report only",
                  3},
        UsageCase{"ImpossibleDate",
                  {"PORT", "periodic", "short", "date", "31.02.14", "01.03.14"},
                  "not 31.02.14",
                  3},
        UsageCase{"PeriodicWithoutRange", {"PORT", "periodic", "short", "1", "2"}, "too few", 3},
        UsageCase{"VoidWithArgument", {"PORT", "void", "now"}, "unexpected argument now", 3},
        UsageCase{"UnknownSpeed", {"PORT", "--baud", "300", "drawer"}, "--baud", 3},
        UsageCase{"PortMissing",
                  {"/dev/kestrel-no-such-port", "drawer"},
                  "kestrel-service: Невозможно подключить порт\nУстройства "
                  "/dev/kestrel-no-such-port нет в системе.",
                  4},
        UsageCase{"NotAPortName",
                  {"printer", "drawer"},
                  "Невозможно подключить порт\n«printer» — не имя порта",
                  4}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
