/*
 * Builds self-contained SVG plots as strings for a report. LinePlot and BarPlot each find the
 * largest value to show, choose a round grid step with GridStep, and scale values into a canvas
 * 860 units wide. They then draw the grid with its labels, the series shapes and a legend below.
 * Open writes the root element and the bold title. Every piece of text goes through Text and so
 * through EscapedText. SeriesColour cycles through a fixed palette of eight, so series i has the
 * same colour in every plot.
 */
#include "SvgPlots.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kPlotWidth = 860;
constexpr double kLineHeight = 300;
constexpr double kLeft = 60, kRight = 20, kTop = 36, kBottom = 40;

// Coordinates are printed with one fixed decimal, so the SVG size stays small and the output is
// the same from run to run.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// A round step for about five grid lines up to `highest`.
double GridStep(double highest) {
    // A highest value of zero or less would make log10 fail, so a step of 1 is used instead. For
    // 37: rough is 7.4, power is 1, and 7.4 first fits under 10, so the step is 10.
    if (highest <= 0) return 1;
    const double rough = highest / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
        if (rough <= factor * power) return factor * power;
    return 10 * power;
}

std::string Label(double value) {
    char text[32];
    // Whole values print with no decimals, such as "40". Fractional steps use two significant
    // digits, such as "2.5".
    std::snprintf(text, sizeof text, value == std::floor(value) ? "%.0f" : "%.2g", value);
    return text;
}

std::string Text(double x, double y, const std::string& text, const char* anchor = "start",
                 const char* extra = "") {
    return "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" text-anchor=\"" + anchor + "\"" +
           extra + ">" + EscapedText(text) + "</text>\n";
}

std::string Legend(const std::vector<PlotSeries>& series, double y) {
    std::string svg;
    double x = kLeft;
    for (std::size_t i = 0; i < series.size(); ++i) {
        svg += "<rect x=\"" + Number(x) + "\" y=\"" + Number(y - 10) +
               "\" width=\"12\" height=\"12\" fill=\"" + SeriesColour(i) + "\"/>\n";
        svg += Text(x + 16, y, series[i].name);
        // The next swatch moves by an estimate of 7.5 units per byte of the name. A four-byte name
        // moves it 58 units. A UTF-8 Cyrillic letter counts as two bytes here.
        x += 28 + 7.5 * static_cast<double>(series[i].name.size());
    }
    return svg;
}

std::string Open(double height, const std::string& title) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(kPlotWidth) +
           "\" height=\"" + Number(height) + "\" viewBox=\"0 0 " + Number(kPlotWidth) + " " +
           Number(height) + "\" font-family=\"sans-serif\" font-size=\"12\">\n" +
           Text(kLeft, 18, title, "start", " font-size=\"15\" font-weight=\"bold\"");
}

}  // namespace

const char* SeriesColour(std::size_t index) {
    static const char* const kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e",
                                           "#9467bd", "#8c564b", "#e377c2", "#17becf"};
    return kColours[index % (sizeof kColours / sizeof *kColours)];
}

// Replaces the four characters that could close a tag or an attribute. Every other byte passes
// through unchanged, so UTF-8 text keeps its encoding.
std::string EscapedText(const std::string& text) {
    std::string safe;
    for (const char c : text) {
        switch (c) {
            case '&':
                safe += "&amp;";
                break;
            case '<':
                safe += "&lt;";
                break;
            case '>':
                safe += "&gt;";
                break;
            case '"':
                safe += "&quot;";
                break;
            default:
                safe += c;
        }
    }
    return safe;
}

std::string LinePlot(const std::string& title, const std::string& unit,
                     const std::vector<PlotSeries>& series) {
    // Starting at 1 keeps the passes - 1 divisor meaningful and gives an empty plot one column.
    std::size_t passes = 1;
    double highest = 0;
    for (const PlotSeries& one : series) {
        passes = std::max(passes, one.values.size());
        for (const double value : one.values) highest = std::max(highest, value);
    }
    // If every value is whole, the step is at least 1, so the grid never has lines between counts
    // such as 0.5 errors.
    bool counts = true;  // whole numbers (errors) get whole grid lines
    for (const PlotSeries& one : series)
        for (const double value : one.values) counts = counts && value == std::floor(value);
    const double step = counts ? std::max(1.0, GridStep(highest)) : GridStep(highest);
    // The top is at least one step, so all-zero data still gives a nonzero divisor in y. For
    // highest 37 and step 10, the top is 40.
    const double top = std::max(step, std::ceil(highest / step) * step);
    const double width = kPlotWidth - kLeft - kRight, height = kLineHeight - kTop - kBottom;
    // Spreads the passes over the 780-unit width. With three passes, x is 60, 450 and 840. A
    // single pass sits in the middle.
    const auto x = [&](std::size_t pass) {
        return kLeft + (passes == 1
                            ? width / 2
                            : width * static_cast<double>(pass) / static_cast<double>(passes - 1));
    };
    // SVG y grows downward, so 0 maps to the bottom edge at 260 and the top value maps to 36.
    const auto y = [&](double value) { return kTop + height * (1 - value / top); };
    std::string svg = Open(kLineHeight + 24, title);
    // The extra half step allows for rounding as the steps are added, so the top grid line is
    // still drawn.
    for (double value = 0; value <= top + step / 2; value += step) {
        svg += "<line x1=\"" + Number(kLeft) + "\" x2=\"" + Number(kLeft + width) + "\" y1=\"" +
               Number(y(value)) + "\" y2=\"" + Number(y(value)) + "\" stroke=\"#ddd\"/>\n";
        svg += Text(kLeft - 6, y(value) + 4, Label(value), "end");
    }
    // At most about ten pass labels are shown. With 25 passes the step is 2, so the labels read 1,
    // 3, 5 and so on up to 25.
    for (std::size_t pass = 0; pass < passes; pass += std::max<std::size_t>(1, passes / 10))
        svg += Text(x(pass), kTop + height + 16, std::to_string(pass + 1), "middle");
    svg += Text(kLeft + width / 2, kTop + height + 32, "проход", "middle");
    svg += Text(14, kTop + height / 2, unit, "middle",
                (" transform=\"rotate(-90 14 " + Number(kTop + height / 2) + ")\"").c_str());
    for (std::size_t i = 0; i < series.size(); ++i) {
        std::string points;
        // A series with fewer values than passes simply ends early on the x scale shared by all
        // series.
        for (std::size_t pass = 0; pass < series[i].values.size(); ++pass)
            points += Number(x(pass)) + "," + Number(y(series[i].values[pass])) + " ";
        svg += "<polyline fill=\"none\" stroke-width=\"2\" stroke=\"" +
               std::string(SeriesColour(i)) + "\" points=\"" + points + "\"/>\n";
        // A polyline with one point draws nothing visible, so a dot marks it instead.
        if (series[i].values.size() == 1)
            svg += "<circle r=\"4\" cx=\"" + Number(x(0)) + "\" cy=\"" +
                   Number(y(series[i].values[0])) + "\" fill=\"" + SeriesColour(i) + "\"/>\n";
    }
    return svg + Legend(series, kLineHeight + 14) + "</svg>\n";
}

std::string BarPlot(const std::string& title, const std::string& unit,
                    const std::vector<std::string>& categories,
                    const std::vector<PlotSeries>& series) {
    // A margin of 250 units is kept for category labels. Each bar is 9 units tall.
    constexpr double kLabels = 250, kBar = 9;
    double highest = 0;
    // The scale comes from the highest marks, not from the bar values, so every mark fits inside
    // the plot.
    for (const PlotSeries& one : series)
        for (const double value : one.highest) highest = std::max(highest, value);
    const double step = GridStep(highest);
    const double top = std::max(step, std::ceil(highest / step) * step);
    // Each category group is 9 units per series plus 8 units of padding. Three series give 35
    // units.
    const double group = kBar * static_cast<double>(series.size()) + 8;
    const double height = group * static_cast<double>(categories.size());
    const double width = kPlotWidth - kLabels - kRight;
    const auto x = [&](double value) { return kLabels + width * value / top; };
    std::string svg = Open(kTop + height + kBottom + 24, title);
    for (double value = 0; value <= top + step / 2; value += step) {
        svg += "<line x1=\"" + Number(x(value)) + "\" x2=\"" + Number(x(value)) + "\" y1=\"" +
               Number(kTop) + "\" y2=\"" + Number(kTop + height) + "\" stroke=\"#ddd\"/>\n";
        svg += Text(x(value), kTop + height + 16, Label(value), "middle");
    }
    svg += Text(kLabels + width / 2, kTop + height + 32, unit, "middle");
    for (std::size_t c = 0; c < categories.size(); ++c) {
        const double groupTop = kTop + group * static_cast<double>(c);
        svg += Text(kLabels - 8, groupTop + group / 2 + 4, categories[c], "end");
        for (std::size_t i = 0; i < series.size(); ++i) {
            const double barTop = groupTop + 4 + kBar * static_cast<double>(i);
            // Both values and highest are indexed by category without a check. Each series must
            // have at least as many entries in each as there are categories.
            const double value = series[i].values[c], most = series[i].highest[c];
            svg += "<rect x=\"" + Number(kLabels) + "\" y=\"" + Number(barTop) + "\" width=\"" +
                   Number(x(value) - kLabels) + "\" height=\"" + Number(kBar - 1) + "\" fill=\"" +
                   SeriesColour(i) + "\"><title>" + EscapedText(series[i].name) + ": " +
                   Number(value) + " / " + Number(most) + "</title></rect>\n";
            // A thin line joins the end of the bar to its highest value. A short upright tick
            // follows to mark that value.
            svg += "<line x1=\"" + Number(x(value)) + "\" x2=\"" + Number(x(most)) + "\" y1=\"" +
                   Number(barTop + kBar / 2) + "\" y2=\"" + Number(barTop + kBar / 2) +
                   "\" stroke=\"" + SeriesColour(i) + "\"/>\n";
            svg += "<line x1=\"" + Number(x(most)) + "\" x2=\"" + Number(x(most)) + "\" y1=\"" +
                   Number(barTop) + "\" y2=\"" + Number(barTop + kBar - 1) + "\" stroke=\"" +
                   SeriesColour(i) + "\"/>\n";
        }
    }
    return svg + Legend(series, kTop + height + kBottom + 14) + "</svg>\n";
}
