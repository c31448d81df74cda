#pragma once

// Reading the data fields of requests as strictly as the printer does.

#include <optional>
#include <string>
#include <vector>

namespace emulator {

// Splits at every comma; "" gives one empty field. With `limit`, the last field keeps the rest.
std::vector<std::string> SplitFields(const std::string& data, std::size_t limit = 0);

// A decimal integer, nothing else in the text.
std::optional<long> ParseInteger(const std::string& text);

// A decimal amount with an optional sign and at most `decimals` digits after a point.
std::optional<double> ParseAmount(const std::string& text, int decimals = 3);

// Two decimals with a point, as amounts are printed and answered.
std::string AmountText(double value);

// A refusal of the request's data (S0 bits 0 and 5) or of the printer's state (S1 bit 1).
struct CommandResult;
CommandResult SyntaxError();
CommandResult NotAllowed();

}  // namespace emulator
