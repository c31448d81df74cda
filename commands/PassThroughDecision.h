#pragma once

#include "RetData.h"

// Whether data should pass the link untranslated, from the printer's diagnostic answer: the
// fourth character of the switch states (answer field 4) is switch Sw4; "0" means the printer
// takes Windows-1251 as it is. When that field is missing or shorter than four characters, the
// same switch is read from status byte S3 bit 0x08 of the answer.
bool SwitchesAskForPassThrough(const RetData& diagnostics);
