#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Whether the printer may run the endurance test, from the flags of its diagnostic answer: the
// fiscal memory formatted, tax rates and numbers set, and no receipt open.
bool PrinterReadyForTest(std::uint32_t flags);

// One line per problem found in `flags`, in a fixed order (UTF-8).
std::vector<std::string> PrinterStateProblems(std::uint32_t flags);
