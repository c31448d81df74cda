#pragma once

#include <QString>

class QDateEdit;

// A date box that takes a date from its calendar only: no typing, no wheel. It shows DD.MM.YY,
// years 2000 to 2099, and starts empty: its minimum date stands for "nothing picked yet" and is
// shown as blank.
void MakeCalendarDateBox(QDateEdit& box);

// The date as the box shows it, DD.MM.YY, or "" when nothing has been picked yet.
QString CalendarDateText(const QDateEdit& box);
