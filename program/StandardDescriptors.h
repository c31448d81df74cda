#pragma once

// A program started with its standard input, output or error closed (`>&-`, `2>&-`) would hand
// the free number to the next thing it opens: the serial port would become standard output, and
// the log, messages and trace lines would go onto the printer's line between frames.

// Takes every closed descriptor among 0, 1 and 2 with /dev/null opened read-only, so nothing
// opened later gets one of them. Reads then end at once and writes fail as they would on the
// closed descriptor, so a tool still reports output it could not write. Called first in main,
// before anything is opened.
void TakeClosedStandardDescriptors();
