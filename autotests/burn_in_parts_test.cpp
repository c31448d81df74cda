// The pieces of a burn-in that need no printer: log names, the summary, the report.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "HtmlReport.h"
#include "LogFileName.h"
#include "Summary.h"

namespace {

// One row of the log-name table: the test's name, the port as given on the command line, and the
// log file name expected for it.
struct LogNameCase {
    const char* name;
    const char* port;
    const char* log;
};

class LogFileNameTest : public ::testing::TestWithParam<LogNameCase> {};

// Each case expects the last path component of the port followed by ".log": "/dev/pts/7" gives
// "7.log", a trailing slash is dropped first, and "COM3", with no slash, keeps its whole name.
TEST_P(LogFileNameTest, IsTheLastPartOfThePort) {
    EXPECT_EQ(LogFileName(GetParam().port), GetParam().log);
}

// The lambda names each instantiated test after its case's name field, so every name must be
// unique and a valid test identifier.
INSTANTIATE_TEST_SUITE_P(
    Ports, LogFileNameTest,
    ::testing::Values(LogNameCase{"UsbAdapter", "/dev/ttyUSB0", "ttyUSB0.log"},
                      LogNameCase{"ById", "/dev/serial/by-id/usb-X", "usb-X.log"},
                      LogNameCase{"ComName", "COM3", "COM3.log"},
                      LogNameCase{"PseudoTerminal", "/dev/pts/7", "7.log"},
                      LogNameCase{"TrailingSlash", "/dev/ttyS1/", "ttyS1.log"}),
    [](const auto& info) { return std::string(info.param.name); });

// Three printers as a night might leave them: one clean, one with errors, one lost.
std::vector<PrinterSnapshot> ANight() {
    // Fields go by position; the values 840, 852 and 301, then 0, 12 and 1, then the last numbers
    // 0, 1 and 3, reappear below as the exchanges, errors and status columns.
    PrinterSnapshot clean{"/dev/ttyUSB0", "VK00000001", 3, 3, 18, 3, 840, 0, true, 0, {}};
    PrinterSnapshot faulty{"/dev/ttyUSB1", "VK00000002", 3, 3, 18, 3, 852, 12, true, 1, {}};
    PrinterSnapshot lost{"COM3", "", 2, 3, 7, 1, 301, 1, true, 3, {}};
    // Each pass of the clean and faulty printers gets 18 times of 0.5 s except index 6, which
    // grows 1.0, 2.0, 3.0 over the three passes; the faulty printer's first value, 4 * pass, runs
    // 0, 4, 8.
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<double> seconds(18, 0.5);
        seconds[6] = 1.0 + pass;  // a cutter that gets slower
        clean.passRecords.push_back({0, seconds, true});
        faulty.passRecords.push_back({4 * pass, seconds, true});
    }
    // The lost printer keeps one full record and a second one with all-zero times and its flag
    // false.
    lost.passRecords.push_back({0, std::vector<double>(18, 0.5), true});
    lost.passRecords.push_back({1, std::vector<double>(18, 0.0), false});
    return {clean, faulty, lost};
}

// Every column is padded with spaces to a common width, an empty factory number is shown as a
// dash, and the last column joins the status number with its words.
TEST(BurnInSummary, TableHasOneAlignedRowPerPrinter) {
    const std::string table = SummaryTable(ANight());
    EXPECT_EQ(table,
              "Порт          Заводской номер  Проходов  Обменов  Ошибок  Итог\n"
              "/dev/ttyUSB0  VK00000001              3      840       0  0 без ошибок\n"
              "/dev/ttyUSB1  VK00000002              3      852      12  1 с ошибками\n"
              "COM3          —                       1      301       1  3 прерван или "
              "остановлен\n");
}

// The third port is given a quote and a backslash so the expected JSON shows them escaped; its
// empty factory number stays "" here, not a dash, and the array ends with one newline.
TEST(BurnInSummary, JsonIsOneArrayWithTheKeysOfEachPrinter) {
    std::vector<PrinterSnapshot> night = ANight();
    night[2].port = "COM\"3\\";
    EXPECT_EQ(SummaryJson(night),
              "[{\"port\":\"/dev/ttyUSB0\",\"factoryNumber\":\"VK00000001\",\"passes\":3,"
              "\"exchanges\":840,\"errors\":0,\"status\":0},"
              "{\"port\":\"/dev/ttyUSB1\",\"factoryNumber\":\"VK00000002\",\"passes\":3,"
              "\"exchanges\":852,\"errors\":12,\"status\":1},"
              "{\"port\":\"COM\\\"3\\\\\",\"factoryNumber\":\"\",\"passes\":1,"
              "\"exchanges\":301,\"errors\":1,\"status\":3}]\n");
}

// The port "<script>" must come out as entities, and the regex finds any src= or href=, url(,
// @import or http(s) address other than the SVG namespace, so the page needs nothing else to show.
TEST(BurnInReport, IsSelfContainedWithThreePlots) {
    std::vector<PrinterSnapshot> night = ANight();
    night[0].port = "<script>";
    const std::string html = HtmlReport(night, "2026-12-13 07:00:00");
    EXPECT_EQ(html.find("<script"), std::string::npos) << "no scripts, and names are escaped";
    EXPECT_NE(html.find("&lt;script&gt;"), std::string::npos);
    const std::regex elsewhere(
        R"((src|href)\s*=|url\(|@import|https?://(?!www\.w3\.org/2000/svg))");
    EXPECT_FALSE(std::regex_search(html, elsewhere)) << "nothing fetched from elsewhere";
    std::size_t plots = 0;
    // Each search starts one byte past the previous match, so every "<svg" is counted once.
    for (std::size_t at = html.find("<svg"); at != std::string::npos;
         at = html.find("<svg", at + 1))
        ++plots;
    EXPECT_EQ(plots, 3u);
    EXPECT_NE(html.find("7. Нефискальный чек"), std::string::npos) << "sub-tests by title";
    EXPECT_NE(html.find("<td>VK00000002</td>"), std::string::npos);
}

// A single printer's report, and one whose run never got to its first pass.
TEST(BurnInReport, HoldsOnePrinterAndOneThatNeverStarted) {
    std::vector<PrinterSnapshot> night = ANight();
    // Trimmed to the first printer, whose pass records are filled, the report must still draw a
    // line.
    night.resize(1);
    EXPECT_NE(HtmlReport(night, "").find("<polyline"), std::string::npos);
    // Zero passes, no pass records and status 2: the page must still be built, showing "2 не
    // начат".
    PrinterSnapshot refused{"/dev/ttyUSB9", "", 0, 0, 0, 0, 1, 0, true, 2, {}};
    const std::string html = HtmlReport({refused}, "");
    EXPECT_NE(html.find("2 не начат"), std::string::npos);
}

}  // namespace
