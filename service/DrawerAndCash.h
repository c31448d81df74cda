#pragma once

// The cash drawer, service cash-in and cash-out, and the deletion of unsold articles. Inputs come
// as typed; every exchange goes through the main window's result routines.

#include <optional>
#include <string>
#include <string_view>

#include "Host.h"
#include "Outcome.h"

// The drawer's pulse length in milliseconds that the printer accepts.
inline constexpr int kShortestDrawerPulse = 5;
inline constexpr int kLongestDrawerPulse = 150;

// The pulse length typed, when the drawer takes it; nothing, with the window's `refusal`,
// otherwise. The command line judges with it before it opens the port.
std::optional<int> JudgeDrawerPulse(std::string_view pulseText, std::string& refusal);

// Opens the cash drawer with the pulse typed (Button10Click). BusyCode is 3 meanwhile.
Outcome OpenCashDrawer(Host& host, std::string_view pulseText);

// Which of the cash box's items is selected: cash-in, cash-out, or none (free text).
enum class CashDirection { In, Out, None };

// The amount typed, above 0 and sent exactly as typed (a point or a comma, at most two
// decimals); nothing, with the window's `refusal`, otherwise.
std::optional<double> JudgeCashAmount(std::string_view amountText, std::string& refusal);

// A service cash-in or, with Out selected, cash-out of the amount typed (Button20Click), judged
// as above. BusyCode is 3 meanwhile.
Outcome MoveServiceCash(Host& host, CashDirection direction, std::string_view amountText);

// Deletes all unsold articles with the password typed, Windows-1251 (Button21Click).
Outcome DeleteUnsoldArticles(Host& host, const std::string& password);
