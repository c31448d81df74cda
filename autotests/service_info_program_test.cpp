// kestrel-service's info and status against kestrel-emu, as two separate programs.

#include "ServiceProgramFixture.h"

namespace {

using Lines = std::vector<std::string>;

// Runs the service program's info and status operations as a separate process against a separately
// running emulator, comparing printed lines and exit status. Each OperationCase gives the argument
// list, a control line for the emulator or empty text for none, the expected lines and the exit
// status; the cases show 0 for success, 1 for a printer error, 2 for no or a refused answer and 3
// for bad arguments. kInfo and StatusLines build the expected output of a default printer, and
// cases vary single lines of it. The JSON tests look for fragments of the one output line rather
// than matching it whole.
const Lines kInfo = {"Заводской номер: VK00012345",
                     "Фискальный номер: 3000123456",
                     "Версия ПО: 3.30-250913",
                     "Переключатели: 1010000",
                     "Налоговый номер: ПН123456789012",
                     "Налоговые ставки: 1111,20.00,0.00,0.00,0.00",
                     "[x] Фискализирован",
                     "[ ] Открыт фискальный чек",
                     "[ ] Открыт чек возврата",
                     "[ ] Открыт нефискальный чек"};

Lines Replaced(Lines lines, std::size_t index, const std::string& line) {
    // The list is taken by value, so kInfo itself stays unchanged for the other cases.
    lines[index] = line;
    return lines;
}

// The bytes of a fiscalised printer with switches Sw1 and Sw3 on (the emulator's 1251 code page):
// every byte with its always-set bit, each bit set by the window's caption.
Lines StatusLines(const std::string& byte2, const Lines& byte2Bits) {
    // Each byte is a header with its hex value followed by one line per set bit, lowest first,
    // each giving the bit's hex value and caption. Byte 2's value and its bits below 0x80 come
    // from the caller, since only that byte varies between cases.
    Lines lines = {
        "Статус регистратора - байт 0 (общее назначение): 80", "  (80) Всегда установлен",
        "Статус регистратора - байт 1 (общее назначение): 80", "  (80) Всегда установлен",
        "Статус регистратора - байт 2 (общее назначение): " + byte2};
    lines.insert(lines.end(), byte2Bits.begin(), byte2Bits.end());
    // Byte 3 is 85, that is 0x80 plus 0x04 for Sw3 and 0x01 for Sw1. Byte 5 is BA, which is 0x80
    // plus 0x20, 0x10, 0x08 and 0x02, one line each.
    const Lines rest = {"  (80) Всегда установлен",
                        "Статус регистратора - байт 3 (состояние переключателей): 85",
                        "  (1) Перекл. Sw1 - скорость последовательного порта",
                        "  (4) Перекл. Sw3 ON -автоматическая обрезка чека",
                        "  (80) Всегда установлен",
                        "Статус регистратора - байт 4 (фискальная память): 80",
                        "  (80) Всегда установлен",
                        "Статус регистратора - байт 5 (фискальная память): BA",
                        "  (2) Фискальная память сформатирована",
                        "  (8) Устройство фискализировано",
                        "  (10) Налоговые ставки определены",
                        "  (20) Фискальный и заводской номер запрограммированы",
                        "  (80) Всегда установлен"};
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

// A failure after identification still prints the parts already read, after its messages. Passing
// --pass-through 1 skips identification, so the silent printer fails on the page's own query. Any
// extra argument is refused with status 3 and no output lines.
INSTANTIATE_TEST_SUITE_P(
    InfoAndStatus, ServiceOperationTest,
    ::testing::Values(
        OperationCase{"Info", {"PORT", "info"}, "", kInfo, 0},
        OperationCase{"InfoRefundOpen",
                      {"PORT", "info"},
                      "receipt refund",
                      Replaced(kInfo, 8, "[x] Открыт чек возврата"),
                      0},
        OperationCase{"InfoIdentificationNumber",
                      {"PORT", "info"},
                      "answer 99 555,1",
                      Replaced(kInfo, 4, "Налоговый номер: IД555"),
                      0},
        OperationCase{
            "InfoTaxNumberNak",
            {"PORT", "info"},
            "nak-command 99",
            {"Ошибка приема команды", "Ошибка получения информации", "Заводской номер: VK00012345",
             "Фискальный номер: 3000123456", "Версия ПО: 3.30-250913", "Переключатели: 1010000"},
            2},
        OperationCase{"InfoPrinterError",
                      {"PORT", "info"},
                      "status set 0 02",
                      {"Неверная команда", "Ошибка получения информации"},
                      1},
        OperationCase{"InfoNoAnswer",
                      {"PORT", "--pass-through", "1", "info"},  // no identification
                      "silent 1",
                      {"Таймаут", "Ошибка получения информации"},
                      2},
        OperationCase{"InfoTakesNoArguments", {"PORT", "info", "more"}, "", {}, 3},
        OperationCase{"Status", {"PORT", "status"}, "", StatusLines("80", {}), 0},
        OperationCase{"StatusFiscalReceiptOpen",
                      {"PORT", "status"},
                      "receipt fiscal",
                      StatusLines("88", {"  (8) Открыт фискальный чек"}),
                      0},
        OperationCase{"StatusPaperOut",
                      {"PORT", "status"},
                      "paper out",
                      Then({"Нет бумаги"},
                           StatusLines("81", {"  (1) Закончилась чековая или контрольная лента"})),
                      0},
        OperationCase{"StatusNak",
                      {"PORT", "--pass-through", "1", "status"},
                      "nak 1",
                      {"Ошибка приема команды"},
                      2},
        OperationCase{"StatusNoAnswer",
                      {"PORT", "--pass-through", "1", "status"},
                      "silent 1",
                      {"Таймаут", "Таймаут - фискальный регистратор не отвечает!"},
                      2},
        OperationCase{"StatusTakesNoArguments", {"PORT", "status", "W"}, "", {}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A non-fiscal receipt sets 0x20 in byte 2, making it A0. Bits are listed by key in table order,
// byte by byte.
TEST_F(ServiceProgramTest, InfoAndStatusInJson) {
    Control("receipt non-fiscal");
    const ServiceRun info = Run({"--json", "PORT", "info"});
    ASSERT_EQ(info.lines.size(), 1u) << info.output();
    EXPECT_NE(info.lines[0].find(
                  "\"values\":{\"serialNumber\":\"VK00012345\",\"fiscalNumber\":\"3000123456\","
                  "\"softwareVersion\":\"3.30-250913\",\"switches\":\"1010000\",\"taxNumber\":"
                  "\"ПН123456789012\",\"taxRates\":\"1111,20.00,0.00,0.00,0.00\",\"fiscalized\":"
                  "true,\"fiscalReceiptOpen\":false,\"refundReceiptOpen\":false,"
                  "\"nonFiscalReceiptOpen\":true}"),
              std::string::npos)
        << info.lines[0];
    EXPECT_NE(info.lines[0].find("\"outcome\":\"success\""), std::string::npos);

    const ServiceRun status = Run({"--json", "PORT", "status"});
    ASSERT_EQ(status.lines.size(), 1u) << status.output();
    EXPECT_NE(status.lines[0].find("\"values\":{\"bytes\":[\"80\",\"80\",\"A0\",\"85\",\"80\","
                                   "\"BA\"],\"bits\":[\"s0_always_set\",\"s1_always_set\","
                                   "\"non_fiscal_receipt_open\",\"s2_always_set\",\"sw1\",\"sw3\","
                                   "\"s3_always_set\",\"s4_always_set\",\"fm_formatted\","
                                   "\"fiscalized\",\"tax_rates_set\",\"numbers_programmed\","
                                   "\"s5_always_set\"]}"),
              std::string::npos)
        << status.lines[0];
}

// A status that came with a NAK is no state of the printer: no values are reported.
TEST_F(ServiceProgramTest, StatusAfterANakReportsNoBytes) {
    // Status 2 and no values field: bytes that came with a NAK are not reported as the printer's
    // state.
    Control("nak 1");
    const ServiceRun status = Run({"--json", "--pass-through", "1", "PORT", "status"});
    ASSERT_EQ(status.lines.size(), 1u) << status.output();
    EXPECT_EQ(status.lines[0].find("\"values\""), std::string::npos) << status.lines[0];
    EXPECT_EQ(status.status, 2);
}

TEST_F(ServiceProgramTest, HelpListsInfoAndStatus) {
    // The help lists each operation indented by two spaces on a line of its own.
    const ServiceRun run = Run({"--help"});
    for (const char* operation : {"  info\n", "  status\n"})
        EXPECT_NE(run.output().find(operation), std::string::npos) << operation;
}

}  // namespace
