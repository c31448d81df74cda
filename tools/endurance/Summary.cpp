/*
 * Builds the summary's headings and per-printer cells once, for the aligned text table, the JSON
 * array and the HTML report alike. Column widths count characters rather than bytes, so Cyrillic
 * text pads to the width it shows; the passes, exchanges and errors columns are right-aligned.
 */
#include "Summary.h"

#include <algorithm>

#include "PrinterRun.h"
#include "ResultPrinter.h"

std::size_t ShownWidth(const std::string& utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx): "Порт" is 8 bytes
        // but 4 characters.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::vector<std::string> SummaryHeadings() {
    return {"Порт", "Заводской номер", "Проходов", "Обменов", "Ошибок", "Итог"};
}

std::vector<std::string> SummaryCells(const PrinterSnapshot& printer) {
    return {printer.port,
            printer.factoryNumber.empty() ? "—" : printer.factoryNumber,
            std::to_string(printer.passesDone),
            std::to_string(printer.exchanges),
            std::to_string(printer.errors),
            std::to_string(printer.status) + " " + StatusMeaning(printer.status)};
}

std::string SummaryTable(const std::vector<PrinterSnapshot>& printers) {
    std::vector<std::vector<std::string>> rows{SummaryHeadings()};
    for (const PrinterSnapshot& printer : printers) rows.push_back(SummaryCells(printer));
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows)
        for (std::size_t column = 0; column < row.size(); ++column)
            widths[column] = std::max(widths[column], ShownWidth(row[column]));
    std::string table;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t column = 0; column < row.size(); ++column) {
            const std::string& cell = row[column];
            // Widths are the column maxima, so the padding length never goes below zero.
            const std::string padding(widths[column] - ShownWidth(cell), ' ');
            // Text to the left, numbers to the right.
            const bool number = column >= 2 && column <= 4;
            line += (column == 0 ? "" : "  ") + (number ? padding + cell : cell + padding);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        table += line + "\n";
    }
    return table;
}

std::string SummaryJson(const std::vector<PrinterSnapshot>& printers) {
    std::string json = "[";
    for (const PrinterSnapshot& printer : printers) {
        // A comma goes before every object but the first; with no printers the result is "[]".
        if (json.size() > 1) json += ",";
        json += "{\"port\":" + JsonText(printer.port);
        // Unlike the table, an empty factory number stays an empty string, and status carries only
        // its number.
        json += ",\"factoryNumber\":" + JsonText(printer.factoryNumber);
        json += ",\"passes\":" + std::to_string(printer.passesDone);
        json += ",\"exchanges\":" + std::to_string(printer.exchanges);
        json += ",\"errors\":" + std::to_string(printer.errors);
        json += ",\"status\":" + std::to_string(printer.status) + "}";
    }
    return json + "]\n";
}
