#pragma once

#include <cstdint>
#include <string>


// The name of one flag bit ("rfTimeout"), or nullptr for a bit the link never sets.
const char* FlagName(std::uint32_t flag);

// The names of every flag set in `flags`, in bit order, separated by blanks; "" for none.
std::string FlagNames(std::uint32_t flags);
