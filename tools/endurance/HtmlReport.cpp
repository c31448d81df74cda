/*
 * Turns printer snapshots into one self-contained HTML page: a summary table, a line plot of
 * errors per pass, one of seconds per pass, and a bar plot of mean and longest sub-test time.
 * Every plot has one series per printer, named by its port. A sub-test time of 0 marks a sub-test
 * that did not run, so both the choice of sub-tests to show and the means skip those zeros.
 * WriteHtmlReport stamps the page with the local time and writes it out.
 */
#include "HtmlReport.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>

#include "EnduranceRun.h"
#include "LocalTime.h"
#include "Summary.h"
#include "SvgPlots.h"

namespace {

// Put inside the page's style element, so the file needs nothing else; the row classes set by
// SummaryRows pick one background for status 1 and another for 2 and 3, while status 0 keeps the
// plain one.
const char* const kStyle =
    "body{font-family:sans-serif;margin:24px;color:#222}"
    "table{border-collapse:collapse;margin-bottom:24px}"
    "th,td{border:1px solid #bbb;padding:4px 10px;text-align:left}"
    "td.number{text-align:right}th{background:#eee}"
    "tr.status1 td{background:#fff4d6}tr.status2 td,tr.status3 td{background:#fde0e0}"
    "svg{display:block;margin-bottom:24px}";

std::string SummaryRows(const std::vector<PrinterSnapshot>& printers) {
    std::string html = "<table>\n<tr>";
    for (const std::string& heading : SummaryHeadings())
        html += "<th>" + EscapedText(heading) + "</th>";
    html += "</tr>\n";
    for (const PrinterSnapshot& printer : printers) {
        // The class is "status" followed by the run's exit status, e.g. status1 for a run with
        // errors.
        html += "<tr class=\"status" + std::to_string(printer.status) + "\">";
        const std::vector<std::string> cells = SummaryCells(printer);
        for (std::size_t column = 0; column < cells.size(); ++column)
            html += (column >= 2 && column <= 4 ? "<td class=\"number\">" : "<td>") +
                    EscapedText(cells[column]) + "</td>";
        html += "</tr>\n";
    }
    return html + "</table>\n";
}

std::vector<PlotSeries> ErrorsPerPass(const std::vector<PrinterSnapshot>& printers) {
    std::vector<PlotSeries> series;
    for (const PrinterSnapshot& printer : printers) {
        PlotSeries one{printer.port, {}, {}};
        // Every pass record counts, the unfinished last one of a stopped run too, so each series
        // is as long as that printer's pass list.
        for (const PassRecord& pass : printer.passRecords) one.values.push_back(pass.errors);
        series.push_back(std::move(one));
    }
    return series;
}

std::vector<PlotSeries> TimePerPass(const std::vector<PrinterSnapshot>& printers) {
    std::vector<PlotSeries> series;
    for (const PrinterSnapshot& printer : printers) {
        PlotSeries one{printer.port, {}, {}};
        for (const PassRecord& pass : printer.passRecords) {
            double seconds = 0;
            // The pass time is the sum of its sub-test times, e.g. 2.5 + 0 + 4.0 = 6.5 seconds;
            // time between sub-tests is already inside them.
            for (const double subtest : pass.subtestSeconds) seconds += subtest;
            one.values.push_back(seconds);
        }
        series.push_back(std::move(one));
    }
    return series;
}

// The sub-tests that ran at least once on some printer.
std::vector<int> SubtestsThatRan(const std::vector<PrinterSnapshot>& printers) {
    std::vector<int> numbers;
    for (int number = 1; number <= kEnduranceSubtests; ++number) {
        const auto ran = [number](const PassRecord& pass) {
            return pass.subtestSeconds[static_cast<std::size_t>(number - 1)] > 0;
        };
        // A sub-test is kept when any pass of any printer timed it above zero; sub-test n sits at
        // index n-1.
        if (std::any_of(printers.begin(), printers.end(), [&](const PrinterSnapshot& printer) {
                return std::any_of(printer.passRecords.begin(), printer.passRecords.end(), ran);
            }))
            numbers.push_back(number);
    }
    return numbers;
}

// Per printer and sub-test: the mean time over the passes it ran in, and the longest.
std::vector<PlotSeries> TimePerSubtest(const std::vector<PrinterSnapshot>& printers,
                                       const std::vector<int>& numbers) {
    std::vector<PlotSeries> series;
    for (const PrinterSnapshot& printer : printers) {
        PlotSeries one{printer.port, {}, {}};
        for (const int number : numbers) {
            double total = 0, longest = 0;
            int runs = 0;
            for (const PassRecord& pass : printer.passRecords) {
                const double seconds = pass.subtestSeconds[static_cast<std::size_t>(number - 1)];
                if (seconds <= 0) continue;
                total += seconds;
                longest = std::max(longest, seconds);
                ++runs;
            }
            // The mean is taken only over passes that ran the sub-test: 3.0, 0 and 5.0 give a mean
            // of 4.0 and a longest of 5.0. A sub-test this printer never ran gives 0 for both,
            // which keeps the values aligned with numbers.
            one.values.push_back(runs ? total / runs : 0);
            one.highest.push_back(longest);
        }
        series.push_back(std::move(one));
    }
    return series;
}

std::string NowText() {
    const std::time_t now = std::time(nullptr);
    const std::tm local = LocalTime(now);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

std::string HtmlReport(const std::vector<PrinterSnapshot>& printers, const std::string& madeAt) {
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Прогон Velkor VK4410T</title>\n<style>" +
        std::string(kStyle) + "</style>\n</head>\n<body>\n<h1>Прогон Velkor VK4410T</h1>\n<p>" +
        EscapedText(madeAt) + ", регистраторов: " + std::to_string(printers.size()) + "</p>\n";
    html += SummaryRows(printers);
    html += LinePlot("Ошибки по проходам", "ошибок", ErrorsPerPass(printers));
    html += LinePlot("Время прохода", "секунд", TimePerPass(printers));
    const std::vector<int> numbers = SubtestsThatRan(printers);
    std::vector<std::string> titles;
    // Titles follow the order of numbers, which is also the order of every series' values from
    // TimePerSubtest.
    for (const int number : numbers)
        titles.push_back(std::to_string(number) + ". " + EnduranceSubtestTitle(number));
    html += BarPlot("Время подтестов: среднее и наибольшее", "секунд", titles,
                    TimePerSubtest(printers, numbers));
    return html + "</body>\n</html>\n";
}

bool WriteHtmlReport(const std::vector<PrinterSnapshot>& printers, const std::string& path,
                     std::string& error) {
    // Binary mode writes the newlines unchanged; trunc replaces an existing report.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // The stream is checked after opening, after writing and after closing, so a failure at any of
    // the three reaches the error below.
    if (file) file << HtmlReport(printers, NowText());
    if (file) file.close();
    if (file) return true;
    // When the failure left errno at 0, the text for EIO is given instead.
    error = path + ": " + std::strerror(errno != 0 ? errno : EIO);
    return false;
}
