#pragma once

// The names of cashiers 1 to 13, read from the printer one by one or written row by row, each
// row authorised by that cashier's own password.

#include <string>
#include <vector>

#include "Host.h"
#include "Outcome.h"

inline constexpr int kCashiers = 13;

// Where the names read go: the page's grid, a tool's report.
class CashierGridControls {
  public:
    virtual ~CashierGridControls() = default;
    // The name of cashier `number` (1 to 13) as the printer gave it (UTF-8).
    virtual void showName(int number, const std::string& name) = 0;
};

// Asks the printer for operators 1 to 13 in order (command 112) and shows each name as it comes.
// The first call that fails, or whose answer lacks the name, ends it with "Ошибка чтения
// информации об операторе!"; the names shown before stay. Otherwise "Успешно!".
Outcome ReadCashierNames(Host& host, CashierGridControls& rows);

// One row to write: the cashier's number, password and name as typed (UTF-8).
struct CashierRow {
    int number = 0;
    std::string password;
    std::string name;
};

// False, with `refusal` set to what the page shows (naming the cashier and the field), when a
// password or a name of `rows` cannot go out as typed. A name ends the data: it may hold commas.
bool JudgeCashierRows(const std::vector<CashierRow>& rows, std::string& refusal);

// Writes the names of `rows` in order (command 102). Every row is judged before the first is
// sent: a refusal sends nothing. The first failing row ends it with "Ошибка записи информации об
// операторе!", the rows before stay written; otherwise (no rows included) "Успешно!".
Outcome WriteCashierNames(Host& host, const std::vector<CashierRow>& rows);
