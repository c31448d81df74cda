#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers as people type them into the tool's boxes and on its command lines. Blanks around
// the number are ignored; anything else that is not part of the number (blanks inside, a second
// separator, an exponent, "inf", "nan") makes the conversion fail.

// A whole decimal number with an optional sign, within the range of int.
std::optional<int> ParseWholeNumber(std::string_view text);

// A decimal number with an optional sign and at most one separator, a point or a comma
// whatever the system's locale ("12.5" and "12,5" alike).
std::optional<double> ParseDecimalNumber(std::string_view text);

// Why an amount typed as `text`, which reads as `value`, cannot be sent as typed: more than two
// decimals (zeros after them aside), or more digits than the number carries exactly, so that
// another amount would go out. Names the amount (UTF-8); nullopt when it goes out as typed.
std::optional<std::string> AmountNotSentAsTyped(std::string_view text, double value);

// The message for a text that is not a whole number, naming the text (UTF-8).
std::string NotAWholeNumberMessage(std::string_view text);
