#pragma once

// The device link: one printer on one serial line, one exchange at a time, on the caller's
// thread; each thread has a link of its own. Every exchange ends in the module's RetData, delivered to the stored callback or
// posted as message kLinkResultMessage.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "OpenFailure.h"
#include "RetData.h"
#include "SerialPort.h"

// Opens COM port `portNumber` (1 = /dev/ttyS0) at `baud`. Returns the port's descriptor, or -1
// when the port cannot be opened (missing, held by another program, not a serial device).
int OpenPort(int portNumber, int baud);
// Opens the serial device at `path` (/dev/ttyUSB0, a pseudo-terminal ...) in the same way.
int OpenPortByPath(const std::string& path, int baud);
// Opens "COMn" as port n, and a text starting with "/" as a device path.
int OpenPortByName(const std::string& name, int baud);
// The system's reason for the last failed open ("Device or resource busy" ...), or "".
const std::string& LastOpenError();
// The last failed open as a record (error 0 after a successful one).
const OpenFailure& LastOpenFailure();
// Puts `port` under the link as an open port would be (used by tests and the fuzzer).
void AttachPort(std::unique_ptr<SerialPort> port);
// True from the exchange that found the port gone (the adapter pulled out, the other end of the
// line hung up) until the next open. The link closes such a port at once, so every exchange
// meanwhile ends as rfTimeout without waiting. A printer that merely stays silent is no loss.
bool PortLost();
// How many times a port has been found gone since the program started: tells one loss from the
// next, so that each is reported once.
unsigned PortLossCount();
// Waits for pending output, discards the rest and closes. Returns nonzero when closed; the link
// then holds no port, so a later exchange ends as a timeout at once.
int ClosePort();

// Nonzero: data pass untranslated in both directions. Returns `flag`.
std::uint8_t SetPassThrough(std::uint8_t flag);
std::uint8_t PassThrough();

// One complete exchange. Returns -1 when refused (an exchange is running, no port was ever
// opened, or `data` is longer than 189 bytes); then nothing is sent, the exchange's RetData is
// left as it was, and the refusal is delivered as RefuseCommand does. Otherwise 0; the
// printer's verdict is in the RetData.
int ExecuteCommand(WindowHandle window, int message, int command, const char* data);
// Stores `callback` for delivery, then runs ExecuteCommand with no window.
int ExecuteCommandWithCallback(ResultCallback callback, int message, int command, const char* data);
// With a window: ExecuteCommand; without: ExecuteCommandWithCallback.
int SendCommand(WindowHandle window, ResultCallback callback, int message, int command,
                const char* data);

// The record of the last exchange.
const RetData& LastRetData();

// Refuses a call before anything is sent. The refusal still reaches the call's result routine,
// once, where the exchange's record would have gone (the callback, or with a window the stored
// callback or a posted message): a record of its own whose Flags hold only rfRefused, with the
// command and the data as given, so every verdict that counts errors counts the refused call.
// Returns `code`.
int RefuseCommand(WindowHandle window, ResultCallback callback, int message, int command,
                  const char* data, const std::string& reason, int code = -1);
// Why the last refused call was not sent, in Russian (UTF-8); "" before the first refusal.
const char* RefusalReason();

// Windows-1251 name of a command code; "Неверная команда" for unknown codes.
const char* CommandName(int code);
// Windows-1251 name of a command code in the catalogue; null for a code without one.
const char* CatalogueName(int code);

// Called about every 50 ms while an exchange waits for the printer, so a window can repaint.
void SetWaitHook(void (*hook)());

// The quick turnaround: once the answer or a NAK has ended the wait, the line is drained with
// 5 ms reads instead of 100 ms ones. What comes later belongs to no exchange: bytes waiting
// before a request are read and traced as late bytes of the exchange before, and a whole
// answer frame with another sequence number than the request's is passed over while the wait
// goes on. Waiting for the answer and the silence limit stay as they are. Off at start; a
// change counts from the next exchange.
void SetQuickTurnaround(bool on);
bool QuickTurnaround();
// Ends the exchange that waits (a printer sending SYN without end keeps it waiting) at once, as
// a printer that stopped answering: rfTimeout. An answer already complete keeps its verdict.
// Asked between exchanges, it ends the next one as soon as its request is written. It reaches
// the link of every thread (each printer of a burn-in). Safe to call from a signal handler, from
// another thread and from the wait hook.
void AbandonExchange();
// How long the exchange in progress has waited for its answer; 0 between exchanges.
std::chrono::milliseconds ExchangeWaited();
