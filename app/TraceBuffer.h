#pragma once

// The trace lines a window shows: the last so many exchanges, older ones dropped whole, so a
// run of days keeps a bounded memory. Lines are only stored when they come; the window takes
// what is new on its own schedule, so an exchange never waits for a widget.

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

class TraceBuffer {
  public:
    explicit TraceBuffer(std::size_t exchangeLimit) : exchangeLimit_(exchangeLimit) {}

    // One trace line; its closing line ends an exchange.
    void add(const std::string& line);

    // What changed since the last call: lines dropped from the start, lines added at the end.
    struct Change {
        std::size_t dropped = 0;
        std::vector<std::string> added;
    };
    Change takeChange();

    // Every line kept, oldest first.
    const std::deque<std::string>& lines() const { return lines_; }
    std::size_t exchanges() const { return closedSizes_.size() + (openSize_ ? 1 : 0); }
    void clear();

  private:
    std::size_t exchangeLimit_;
    std::deque<std::string> lines_;
    std::deque<std::size_t> closedSizes_;  // lines of each closed exchange, oldest first
    std::size_t openSize_ = 0;             // lines of the exchange still running
    std::size_t dropped_ = 0;              // since the last takeChange
    std::size_t fresh_ = 0;                // lines at the end not yet taken
};
