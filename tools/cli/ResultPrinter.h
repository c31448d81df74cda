#pragma once

#include <string>

#include "RetData.h"

// The record as lines of text for a person, in UTF-8.
std::string ResultAsText(const RetData& result);
// The record as one JSON object, in UTF-8.
std::string ResultAsJson(const RetData& result);
