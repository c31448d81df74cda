// kestrel-service against kestrel-emu, as two separate programs.

#include <gtest/gtest.h>

#include "ServiceProgramFixture.h"

namespace {

TEST_P(ServiceOperationTest, PrintsWhatTheWindowShowsAndExitsWithItsStatus) {
    std::string controls = GetParam().controls;
    for (std::size_t start = 0; start < controls.size();) {
        std::size_t end = controls.find(';', start);
        if (end == std::string::npos) end = controls.size();
        Control(controls.substr(start, end - start));
        start = end + 1;
    }
    const ServiceRun run = Run(GetParam().arguments);
    EXPECT_EQ(run.lines, GetParam().lines) << run.errors;
    EXPECT_EQ(run.status, GetParam().status) << run.output() << run.errors;
}

const char* const kBadPulse[] = {"Некорректная длина импульса ", "   исправьте!!!"};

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

TEST_F(ServiceProgramTest, JsonCarriesMessagesOutcomeAndExchanges) {
    const ServiceRun run = Run({"--json", "PORT", "cash-in", "12.5"});
    EXPECT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 1u) << run.output();
    const std::string& json = run.lines[0];
    EXPECT_EQ(json.rfind("{\"operation\":\"cash-in\",\"outcome\":\"success\",\"exitStatus\":0,"
                         "\"messages\":[{\"text\":\"Служебный внос/вынос - успешно\",\"kind\":"
                         "\"information\"}],\"exchanges\":[{\"command\":70,",
                         0),
              0u)
        << json;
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

TEST_F(ServiceProgramTest, HelpListsEveryOperationAndExitsClean) {
    const ServiceRun run = Run({"--help"});
    EXPECT_EQ(run.status, 0);
    const std::string help = run.output();
    for (const char* operation : {"drawer [MS]", "cash-in AMOUNT", "cash-out AMOUNT",
                                  "delete-articles [PASSWORD]", "exit status"})
        EXPECT_NE(help.find(operation), std::string::npos) << operation;
    EXPECT_TRUE(run.errors.empty()) << run.errors;
}

struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* error;
    int status;
};

class ServiceUsageTest : public ServiceProgramTest,
                         public ::testing::WithParamInterface<UsageCase> {};

TEST_P(ServiceUsageTest, GoesToStandardErrorWithItsStatus) {
    const ServiceRun run = Run(GetParam().arguments);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_TRUE(run.lines.empty()) << run.output();
    EXPECT_NE(run.errors.find(GetParam().error), std::string::npos) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceUsageTest,
    ::testing::Values(
        UsageCase{"NoOperation", {"PORT"}, "an operation is needed", 3},
        UsageCase{"UnknownOperation", {"PORT", "fly"}, "unknown operation fly", 3},
        UsageCase{"ExtraArgument", {"PORT", "drawer", "20", "30"}, "unexpected argument 30", 3},
        UsageCase{"MissingAmount", {"PORT", "cash-in"}, "too few arguments", 3},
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
