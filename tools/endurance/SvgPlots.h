#pragma once

// Plots as inline SVG for the burn-in report: nothing fetched from elsewhere, text as text.

#include <string>
#include <vector>

// One printer's values in a plot.
struct PlotSeries {
    std::string name;
    std::vector<double> values;   // a line plot: one per pass; a bar plot: one per category
    std::vector<double> highest;  // a bar plot only: the highest value behind each bar
};

// The colour of series `index`, the same in every plot of a report.
const char* SeriesColour(std::size_t index);

// Values per pass as one line per series, passes along the bottom from 1.
std::string LinePlot(const std::string& title, const std::string& unit,
                     const std::vector<PlotSeries>& series);
// Horizontal bars, one group per category, one bar per series, a mark at its highest value.
std::string BarPlot(const std::string& title, const std::string& unit,
                    const std::vector<std::string>& categories,
                    const std::vector<PlotSeries>& series);
// Text made safe inside HTML and SVG.
std::string EscapedText(const std::string& text);
