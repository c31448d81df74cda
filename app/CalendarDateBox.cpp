#include "CalendarDateBox.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "PcClock.h"

namespace {

const QDate kFirstDate(2000, 1, 1);
const QDate kLastDate(2099, 12, 31);
// The box's lowest value, shown blank; the calendar never offers it.
const QDate kNothingPicked = kFirstDate.addDays(-1);

// Opens the calendar as a click on the box's arrow does.
void OpenCalendar(QDateEdit& box) {
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QPoint arrow = box.style()
                             ->subControlRect(QStyle::CC_ComboBox, &option,
                                              QStyle::SC_ComboBoxArrow, &box)
                             .center();
    QMouseEvent press(QEvent::MouseButtonPress, arrow, box.mapToGlobal(arrow), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, arrow, box.mapToGlobal(arrow),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &release);
}

// Swallows what would change the date other than the calendar: typed keys, the arrow keys
// (which would step the date) and the wheel. F4 and Alt+Down open the calendar.
class CalendarOnlyFilter : public QObject {
  public:
    explicit CalendarOnlyFilter(QDateEdit& box) : QObject(&box), box_(box) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Wheel) return true;
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool opens = key->key() == Qt::Key_F4 ||
                           (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier);
        if (opens && box_.calendarPopup() && !CalendarOpen(box_)) OpenCalendar(box_);
        switch (key->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Escape:
                return false;
            default:
                return true;
        }
    }

  private:
    QDateEdit& box_;
};

// As the calendar opens (the box has just given it its own range): it offers no date before
// 01.01.2000, so "nothing picked" cannot be picked, and with nothing picked it shows this month.
class CalendarOpening : public QObject {
  public:
    explicit CalendarOpening(QDateEdit& box) : QObject(&box), box_(box) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            QCalendarWidget* calendar = box_.calendarWidget();
            const QSignalBlocker quiet(calendar);  // clamping is no pick
            calendar->setMinimumDate(kFirstDate);
            if (box_.date() < kFirstDate) {
                const QDate today = app::PcNow().date();
                calendar->setCurrentPage(today.year(), today.month());
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QDateEdit& box_;
};

}  // namespace

void KeepToCalendar(QDateEdit& box) {
    box.setCalendarPopup(true);
    box.installEventFilter(new CalendarOnlyFilter(box));
}

bool CalendarOpen(const QDateEdit& box) {
    const QCalendarWidget* calendar = box.calendarWidget();
    return calendar && calendar->isVisible();
}

void MakeCalendarDateBox(QDateEdit& box) {
    KeepToCalendar(box);
    box.setDisplayFormat(QStringLiteral("dd.MM.yy"));
    box.setDateRange(kNothingPicked, kLastDate);
    box.calendarWidget()->window()->installEventFilter(new CalendarOpening(box));
    box.setSpecialValueText(QStringLiteral(" "));
    box.setDate(kNothingPicked);
}

QString CalendarDateText(const QDateEdit& box) {
    if (box.date() <= box.minimumDate()) return QString();
    return box.date().toString(QStringLiteral("dd.MM.yy"));
}
