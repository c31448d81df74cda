#pragma once

// The cash drawer, service cash-in and cash-out, and the deletion of unsold articles. Inputs come
// as typed; every exchange goes through the main window's result routines.

#include <string_view>

#include "ServiceOutcome.h"
#include "ServiceSurroundings.h"

// The drawer's pulse length in milliseconds that the printer accepts.
inline constexpr int kShortestDrawerPulse = 5;
inline constexpr int kLongestDrawerPulse = 150;

// Opens the cash drawer with the pulse typed (Button10Click). BusyCode is 3 meanwhile.
ServiceOutcome OpenCashDrawer(ServiceSurroundings& surroundings, std::string_view pulseText);

// Which of the cash box's items is selected: cash-in, cash-out, or none (free text).
enum class CashDirection { In, Out, None };

// A service cash-in or, with Out selected, cash-out of the amount typed (Button20Click). The
// amount takes a point or a comma. BusyCode is 3 meanwhile.
ServiceOutcome MoveServiceCash(ServiceSurroundings& surroundings, CashDirection direction,
                               std::string_view amountText);

// Deletes all unsold articles with the password typed, Windows-1251 (Button21Click).
ServiceOutcome DeleteUnsoldArticles(ServiceSurroundings& surroundings, const std::string& password);
