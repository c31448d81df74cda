#include "CalendarDateBox.h"

#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>

namespace {

// Swallows what would change the date other than the calendar: typed keys and the wheel. Tab
// still moves the focus, and Alt+Down / F4 still open the calendar.
class CalendarOnlyFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Wheel) return true;
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_F4:
            case Qt::Key_Escape:
                return false;
            case Qt::Key_Down:
                return !(key->modifiers() & Qt::AltModifier);
            default:
                return true;
        }
    }
};

const QDate kEmpty(2000, 1, 1);

}  // namespace

void MakeCalendarDateBox(QDateEdit& box) {
    box.setCalendarPopup(true);
    box.setDisplayFormat(QStringLiteral("dd.MM.yy"));
    box.setDateRange(kEmpty, QDate(2099, 12, 31));
    box.setSpecialValueText(QStringLiteral(" "));
    box.setDate(kEmpty);
    box.installEventFilter(new CalendarOnlyFilter(&box));
}

QString CalendarDateText(const QDateEdit& box) {
    if (box.date() <= box.minimumDate()) return QString();
    return box.date().toString(QStringLiteral("dd.MM.yy"));
}
