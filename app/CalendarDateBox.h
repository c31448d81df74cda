#pragma once

#include <QString>

class QDateEdit;

// Lets the date of `box` change through its calendar only: typed keys, the arrow keys and the
// wheel do nothing; F4 and Alt+Down open the calendar; Tab still moves the focus.
void KeepToCalendar(QDateEdit& box);

// Whether the calendar of `box` is open, the user choosing a date in it.
bool CalendarOpen(const QDateEdit& box);

// A date box for a date of the years 2000 to 2099, taken from its calendar only and shown as
// DD.MM.YY. It starts empty: "nothing picked" is a state of its own, shown blank, below every
// date the calendar offers, so 01.01.00 is a date like any other.
void MakeCalendarDateBox(QDateEdit& box);

// The date as the box shows it, DD.MM.YY, or "" when nothing has been picked yet.
QString CalendarDateText(const QDateEdit& box);
