/*
 * While an UrgentInputOnly exists, it filters every event in the application. It holds clones of
 * mouse, key and wheel events aimed at widgets other than the given buttons and their children,
 * and it records clicks on those buttons and Close events on TForm1. On destruction it posts the
 * held events back in their order.
 */
#include "UrgentInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace app {

namespace {

bool IsHeldBack(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
            return true;
        default:
            return false;
    }
}

}  // namespace

UrgentInputOnly::UrgentInputOnly(std::initializer_list<QWidget*> buttons) {
    for (QWidget* button : buttons) {
        if (!button) continue;
        buttons_.emplace_back(button);
        // Only QAbstractButton clicks set acted_; other given widgets let input through without
        // setting it.
        if (auto* clickable = qobject_cast<QAbstractButton*>(button))
            connect(clickable, &QAbstractButton::clicked, this, [this] { acted_ = true; });
    }
    // The filter is installed on the application object, so it sees events for every object.
    qApp->installEventFilter(this);
}

UrgentInputOnly::~UrgentInputOnly() {
    qApp->removeEventFilter(this);
    // A receiver deleted during the wait leaves its QPointer null, and its held event is then
    // freed unposted.
    for (auto& [receiver, event] : held_)
        if (receiver) QCoreApplication::postEvent(receiver, event.release());
}

void UrgentInputOnly::processEvents() {
    QCoreApplication::processEvents();
}

bool UrgentInputOnly::letThrough(QObject* watched) const {
    for (const QPointer<QWidget>& button : buttons_)
        if (button && (watched == button || button->isAncestorOf(qobject_cast<QWidget*>(watched))))
            return true;
    return false;
}

bool UrgentInputOnly::eventFilter(QObject* watched, QEvent* event) {
    // Close is not a held-back type, so it still reaches the window; it only sets acted_.
    if (event->type() == QEvent::Close && watched->objectName() == QLatin1String("TForm1"))
        acted_ = true;
    if (!IsHeldBack(event->type()) || !watched->isWidgetType() || letThrough(watched)) return false;
    // The event is cloned because the original belongs to Qt, and returning true stops its
    // delivery.
    held_.emplace_back(watched, event->clone());
    return true;
}

QWidget* MainWindowButton(const char* objectName) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("TForm1"))
            return window->findChild<QWidget*>(QLatin1String(objectName));
    return nullptr;
}

}  // namespace app
