// kestrel-service's clock, tax-rate, network and modem operations against kestrel-emu, as two
// separate programs.

#include "ServiceProgramFixture.h"

namespace {

using Lines = std::vector<std::string>;

// What network read prints for the emulator's settings when nothing has changed them; NetworkRead
// expects these after "Успешно!".
const Lines kDefaultNetwork = {"DHCP включен: да",
                               "Статический IP адрес: 192.168.1.100",
                               "Маска подсети: 255.255.255.0",
                               "Адрес шлюза: 192.168.1.1",
                               "Адрес назначения: 10.0.0.1",
                               "Порт назначения: 80",
                               "Периодичность связи (мин.): 1440",
                               "Период повт. при неудаче (сек.): 3600"};

// The lines expected for modem state "0C". The two ticked rows match blocked_72_hours and
// id_dev_set being true for the same state in JsonGivesTheDecodedValues.
const Lines kBlockedAndIdDev = {"[ ] МБ_SAM неисправен",
                                "[ ] Карта памяти неисправна",
                                "[x] Блокировка по неотправке док. 72 час",
                                "[x] ID_DEV установлен",
                                "[ ] Техническая регистрация выполнена",
                                "[ ] ЭККР персонализирован",
                                "[ ] Кабель Ethernet подключен",
                                "[ ] Есть данные для отправки",
                                "Дата формирования первого недоставленного документа: 01-12-26",
                                "Время формирования первого недоставленного документа: 09:30",
                                "Дата персонализации: 15-03-24",
                                "Время персонализации: 11:45"};

// Each case gives its arguments, then emulator settings in the same form as the Control strings
// below (empty for none), then the expected lines and the exit status. In these cases 3 goes with
// arguments rejected before any output, 1 with a printer error, and 2 with no answer or a NAK.
INSTANTIATE_TEST_SUITE_P(
    ClockAndTaxes, ServiceOperationTest,
    ::testing::Values(
        OperationCase{
            "ClockSetGiven", {"PORT", "clock", "set", "28.02.14", "13:05"}, "", {"Успешно!"}, 0},
        OperationCase{"ClockSetToThePcClock", {"PORT", "clock", "set"}, "", {"Успешно!"}, 0},
        OperationCase{"ClockSetNoDate", {"PORT", "clock", "set", "31.02.14", "13:05"}, "", {}, 3},
        OperationCase{"ClockSetNoTime", {"PORT", "clock", "set", "28.02.14", "25:05"}, "", {}, 3},
        OperationCase{"ClockSetRefused",
                      {"PORT", "clock", "set", "28.02.14", "13:05"},
                      "receipt fiscal",
                      {"Команда не разрешена", "Ошибка установки времени -", " повторите !"},
                      1},
        OperationCase{"ClockSetStatusNakDoesNotCount",
                      {"PORT", "clock", "set", "01.03.14", "10:00"},
                      "nak-command 74",
                      {"Ошибка приема команды", "Успешно!"},
                      0},
        OperationCase{"TaxesSetTheStartGrid",
                      {"PORT", "taxes", "set", "1111", "20.00", "0.00", "0.00", "0.00"},
                      "",
                      {"Успешно!"},
                      0},
        OperationCase{"TaxesSetRateWithoutPoint",
                      {"PORT", "taxes", "set", "1111", "20", "0.00", "0.00", "0.00"},
                      "",
                      {"Десятичная точка отсутствует!"},
                      3},
        OperationCase{"TaxesSetWrongPassword",
                      {"PORT", "--programming-password", "1111", "taxes", "set", "1100", "20.00",
                       "7.00", "0.00", "0.00"},
                      "",
                      {"Команда не разрешена", "Ошибка."},
                      1},
        OperationCase{"TaxesSetBadMask",
                      {"PORT", "taxes", "set", "1102", "20.00", "0.00", "0.00", "0.00"},
                      "",
                      {},
                      3},
        OperationCase{"TaxesRead",
                      {"PORT", "taxes", "read"},
                      "",
                      {"Успешно!", "А 20.00 Разрешён", "Б 0.00 Разрешён", "В 0.00 Разрешён",
                       "Г 0.00 Разрешён"},
                      0},
        OperationCase{"TaxesReadEmptyAnswer",
                      {"PORT", "taxes", "read"},
                      "answer 83 empty",
                      {"Read tax error", "В ответе регистратора нет маски налоговых групп и "
                                         "ставок групп А, Б, В, Г. Таблица налогов не изменена."},
                      1},
        OperationCase{"TaxesReadOneRate",
                      {"PORT", "taxes", "read"},
                      "answer 83 2,1111,20.00",
                      {"Read tax error", "В ответе регистратора нет ставок групп Б, В, Г. "
                                         "Таблица налогов не изменена."},
                      1}),
    [](const auto& info) { return std::string(info.param.name); });

// ClockSetStatusNakDoesNotCount in the first suite shows a NAK on the status request (74) is
// reported but still ends with status 0. In the same way, NetworkWriteWithTheLastZReportFlag shows
// the last-Z-report error and still succeeds. TaxesReadOneRate's answer carries a mask and only
// group А's rate, so the message names Б, В and Г as missing.
INSTANTIATE_TEST_SUITE_P(
    NetworkAndModem, ServiceOperationTest,
    ::testing::Values(
        OperationCase{
            "NetworkRead", {"PORT", "network", "read"}, "", Then({"Успешно!"}, kDefaultNetwork), 0},
        OperationCase{"NetworkReadShortAnswer",
                      {"PORT", "network", "read"},
                      "network 1,C0A80164",
                      {"Информация переданная регистратором неверна. Чтение данных остановлено."},
                      1},
        OperationCase{"NetworkReadNoAnswer",
                      {"PORT", "--pass-through", "1", "network", "read"},  // no identification
                      "silent 1",
                      {"Таймаут", "Ошибка выполнения команды. Таймаут"},
                      2},
        OperationCase{"NetworkWriteThreePartAddress",
                      {"PORT", "network", "write", "1", "1.2.3", "255.255.255.0", "1.2.3.1",
                       "10.0.0.1", "80", "1440", "3600"},
                      "",
                      {"Некорректный IP-адрес. Ошибка!"},
                      3},
        OperationCase{"NetworkWriteWithTheLastZReportFlag",
                      {"PORT", "network", "write", "0", "192.168.1.2", "255.255.255.0",
                       "192.168.1.1", "10.0.0.1", "80", "1440", "3600"},
                      "status set 5 04",
                      {"Ошибка последнего Z-отчета", "Успешно!"},
                      0},
        OperationCase{"NetworkWriteRefused",
                      {"PORT", "network", "write", "0", "192.168.1.2", "255.255.255.0",
                       "192.168.1.1", "10.0.0.1", "80", "1440", "3600"},
                      "status set 0 01",
                      {"Синтаксическая ошибка", "Ошибка выполнения команды!"},
                      1},
        OperationCase{"ModemState", {"PORT", "modem-state"}, "modem state 0C", kBlockedAndIdDev, 0},
        OperationCase{"ModemStatePrinted",
                      {"PORT", "modem-state", "--print"},
                      "modem state 0C",
                      kBlockedAndIdDev,
                      0},
        OperationCase{"ModemStateNak",
                      {"PORT", "--pass-through", "1", "modem-state"},  // no identification
                      "nak 3",
                      {"Ошибка приема команды"},
                      2},
        OperationCase{"ModemReport", {"PORT", "modem-report"}, "", {}, 0},
        OperationCase{
            "ModemReportNoPaper", {"PORT", "modem-report"}, "paper out", {"Нет бумаги"}, 1},
        OperationCase{"IdDev",
                      {"PORT", "id-dev"},
                      "",
                      {"Успешно!", "Значение ID_DEV: 305419896", "Значение ID_DEV (Hex): 12345678"},
                      0},
        OperationCase{"IdDevNegative",
                      {"PORT", "id-dev"},
                      "id-dev -1",
                      {"Успешно!", "Значение ID_DEV: -1", "Значение ID_DEV (Hex): FFFFFFFF"},
                      0},
        OperationCase{"IdDevNotANumber",
                      {"PORT", "id-dev"},
                      "id-dev 12AB",
                      {"Значение ID_DEV «12AB», переданное регистратором, не является целым "
                       "числом. Ошибка!",
                       "Значение ID_DEV: 12AB"},
                      1},
        OperationCase{"IdDevPrinterError",
                      {"PORT", "id-dev"},
                      "status set 0 02",
                      {"Неверная команда", "Проверка состояния регистратора:", "  "},
                      1}),
    [](const auto& info) { return std::string(info.param.name); });

// Every answer comes twice, the copy 30 ms late: with the quick turnaround each exchange still
// takes its own answer, never the copy of the one before.
TEST_F(ServiceProgramTest, QuickTurnaroundPassesOverLateCopies) {
    // The emulator sends each answer again 30 ms later. With --quick, the set must not read the
    // copy as its own answer, and the read back of 28.02.14 13:05 shows the set went through.
    Control("late-copy 30");
    // ServiceRun gives the printed lines, the exit status and standard error; errors is streamed
    // so a failure shows why.
    const ServiceRun set = Run({"--quick", "PORT", "clock", "set", "28.02.14", "13:05"});
    EXPECT_EQ(set.lines, (Lines{"Успешно!"})) << set.errors;
    EXPECT_EQ(set.status, 0);
    const ServiceRun read = Run({"--quick", "PORT", "clock", "read"});
    EXPECT_EQ(read.lines, (Lines{"Успешно!", "Дата: 28.02.14", "Время: 13:05"})) << read.errors;
    EXPECT_EQ(read.status, 0);
}

TEST_F(ServiceProgramTest, ClockSetThenReadBack) {
    // The two runs are separate programs, so the read can only return the set values because the
    // emulator keeps its clock between them.
    ASSERT_EQ(Run({"PORT", "clock", "set", "28.02.14", "13:05"}).status, 0);
    const ServiceRun run = Run({"PORT", "clock", "read"});
    EXPECT_EQ(run.lines, (Lines{"Успешно!", "Дата: 28.02.14", "Время: 13:05"})) << run.errors;
    EXPECT_EQ(run.status, 0);
}

TEST_F(ServiceProgramTest, NetworkWrittenReadsBackEqual) {
    // The values sit at the edges: port 65535 and period 0. Mode "0" reads back as dhcp false, and
    // the numbers come back as JSON numbers, not strings.
    const ServiceRun written = Run({"PORT", "network", "write", "0", "172.16.5.9", "255.255.0.0",
                                    "172.16.0.1", "8.8.4.4", "65535", "0", "30"});
    ASSERT_EQ(written.lines, Lines{"Успешно!"}) << written.errors;
    const ServiceRun run = Run({"PORT", "--json", "network", "read"});
    ASSERT_EQ(run.lines.size(), 1u) << run.output();
    EXPECT_NE(run.lines[0].find("\"values\":{\"dhcp\":false,\"ip\":\"172.16.5.9\",\"mask\":"
                                "\"255.255.0.0\",\"gateway\":\"172.16.0.1\",\"destination\":"
                                "\"8.8.4.4\",\"port\":65535,\"period\":0,\"retry\":30}"),
              std::string::npos)
        << run.lines[0];
}

TEST_F(ServiceProgramTest, JsonGivesTheDecodedValues) {
    // Both settings are made before the runs, so state, ID_DEV and taxes are all read from the
    // same emulator state.
    Control("modem state 0C");
    Control("id-dev -2");
    const ServiceRun state = Run({"--json", "PORT", "modem-state"});
    ASSERT_EQ(state.lines.size(), 1u) << state.output();
    EXPECT_NE(state.lines[0].find("\"values\":{\"state\":\"0C\",\"bits\":{\"sam_fault\":false,"
                                  "\"memory_card_fault\":false,\"blocked_72_hours\":true,"
                                  "\"id_dev_set\":true,\"technical_registration\":false,"
                                  "\"personalised\":false,\"ethernet_connected\":false,"
                                  "\"data_to_send\":false},\"firstUndeliveredDate\":\"01-12-26\""),
              std::string::npos)
        << state.lines[0];
    const ServiceRun idDev = Run({"--json", "PORT", "id-dev"});
    ASSERT_EQ(idDev.lines.size(), 1u) << idDev.output();
    // -2 as a 32-bit value is FFFFFFFE, as -1 is FFFFFFFF in the IdDevNegative case.
    EXPECT_NE(idDev.lines[0].find("\"values\":{\"idDev\":-2,\"idDevHex\":\"FFFFFFFE\"}"),
              std::string::npos)
        << idDev.lines[0];
    EXPECT_NE(idDev.lines[0].find("\"outcome\":\"success\""), std::string::npos);
    const ServiceRun taxes = Run({"--json", "PORT", "taxes", "read"});
    ASSERT_EQ(taxes.lines.size(), 1u) << taxes.output();
    // Only group А is checked; it comes from the emulator's tax table as 20.00 and enabled, the
    // same values TaxesRead prints as text.
    EXPECT_NE(taxes.lines[0].find("{\"group\":\"А\",\"rate\":\"20.00\",\"enabled\":true}"),
              std::string::npos)
        << taxes.lines[0];
}

// An answer without the mask and rates is a printer error, and the JSON names no rate.
TEST_F(ServiceProgramTest, JsonOfALackingTaxAnswerInventsNoRates) {
    // The answer to command 83 carries only "2", without the mask or any rate.
    Control("answer 83 2");
    const ServiceRun taxes = Run({"--json", "PORT", "taxes", "read"});
    ASSERT_EQ(taxes.lines.size(), 1u) << taxes.output();
    EXPECT_EQ(taxes.status, 1);
    // Neither a rate nor a group key may appear, so the JSON cannot show a table the printer never
    // sent.
    EXPECT_EQ(taxes.lines[0].find("\"rate\""), std::string::npos) << taxes.lines[0];
    EXPECT_EQ(taxes.lines[0].find("\"group\""), std::string::npos) << taxes.lines[0];
    EXPECT_NE(taxes.lines[0].find("\"outcome\":\"printer-error\""), std::string::npos)
        << taxes.lines[0];
}

TEST_F(ServiceProgramTest, HelpListsTheClockAndModemOperations) {
    // --help needs no port or operation. Each expected entry is searched for anywhere in the
    // output. The "\n" after modem-report and id-dev makes sure nothing follows them on their
    // lines.
    const ServiceRun run = Run({"--help"});
    for (const char* operation :
         {"  clock read | set [DD.MM.YY HH:MM]", "  taxes read | set MASK RATE1 RATE2 RATE3 RATE4",
          "  modem-state [--print]", "  modem-report\n", "  id-dev\n"}) {
        EXPECT_NE(run.output().find(operation), std::string::npos) << operation;
    }
}

}  // namespace
