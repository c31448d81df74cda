#pragma once

// How an operation or a test ended: one answer for every engine, whichever place runs it (a
// window page, a command-line tool, a test recorder). The place decides what it makes of it (a
// message was already shown by the engine; a tool turns it into an exit status).

enum class Outcome {
    Done,             // what was asked was done, or there was nothing to do
    PrinterError,     // the printer reported an error, or a step failed on what it answered
    NoAnswer,         // no valid answer: timeout, NAK, bad checksum
    Refused,          // an input or a call was refused before anything was sent
    PrinterNotReady,  // the printer's state forbids it: said why, nothing more sent
    Stopped,          // "Стоп", "Отключить" or closing the window ended it at a checkpoint
    AnotherRunning,   // another long test runs: refused with a message, nothing changed
};

// The more serious of two ends, for an operation of several steps: a missing answer over a
// printer error over a refusal over success. Stopped and AnotherRunning stand above them all.
Outcome Worse(Outcome first, Outcome second);

// A short lower-case name for logs and JSON: "done", "printer-error", "no-answer", "refused",
// "printer-not-ready", "stopped", "another-running".
const char* OutcomeName(Outcome outcome);
