#pragma once

#include <string>
#include <string_view>

#include "RetData.h"

// The record as lines of text for a person, in UTF-8.
std::string ResultAsText(const RetData& result);
// The record as one JSON object, in UTF-8, followed by a line break.
std::string ResultAsJson(const RetData& result);
// A UTF-8 text as a JSON string, quotes included.
std::string JsonText(std::string_view utf8);
