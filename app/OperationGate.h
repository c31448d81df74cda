#pragma once

// One operation at a time. Every handler of the windows starts with a click or a key; a handler
// lets the window's events through only at its event points, and there this gate decides what
// user input reaches the windows:
// - at a checkpoint of a long test (the endurance run, the display alphabet, the cutter and
//   beeper cycles): all of it, so "Стоп", the log's buttons and the other pages' short operations
//   act between the test's commands; only the test's own start is not entered again;
// - while a short operation runs (a report, a cash operation, a read or a write), while the link
//   waits for the printer, and during a test's pause: only "Стоп", "Отключить", "Закрыть" and
//   closing the window.
// Input that does not pass is dropped, never held for later: a click made while the printer
// prints a Z report does not start a second one when the first is done. Everywhere else (the
// event loop, a message box) input flows as usual.

namespace app {

enum class EventPoint { Checkpoint, ShortOperation, Wait };

// Handles the pending events under the rule for `point`. True when "Стоп", "Отключить",
// "Закрыть" or closing the window acted meanwhile.
bool LetEventsThrough(EventPoint point);

}  // namespace app
