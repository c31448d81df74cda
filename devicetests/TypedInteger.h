#pragma once

#include <optional>
#include <string>

// A decimal integer as the user typed it; blanks around it are allowed, nothing else is.
// Empty when the text is not such a number or does not fit in an int.
std::optional<int> TypedInteger(const std::string& text);
