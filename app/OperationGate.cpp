#include "OperationGate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <string_view>
#include <vector>

#include "Mainform.h"

namespace app {

namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
    }
}

// What starts a handler: the click (released) or the key on a focused button.
bool StartsHandler(QEvent::Type type) {
    return type == QEvent::MouseButtonRelease || type == QEvent::KeyPress ||
           type == QEvent::Shortcut;
}

TForm1* MainWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TForm1*>(window)) return form;
    return nullptr;
}

class OperationGate : public QObject {
  public:
    OperationGate() : QObject(qApp) { qApp->installEventFilter(this); }

    bool letEventsThrough(EventPoint point) {
        watchUrgentButtons();
        points_.push_back({point, QApplication::activeModalWidget()});
        const bool actedBefore = acted_;
        acted_ = false;
        QCoreApplication::processEvents();
        const bool acted = acted_;
        acted_ = actedBefore || acted;
        points_.pop_back();
        return acted;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Point {
        EventPoint kind;
        QPointer<QWidget> modalAtStart;  // a box opened later is answered as usual
    };

    bool urgent(QWidget* target) const;
    bool passes(QWidget* target) const;
    void watchUrgentButtons();
    void noteAct() { acted_ = true; }

    std::vector<Point> points_;
    bool acted_ = false;
    QPointer<TForm1> watched_;  // the main window whose urgent buttons are watched
    QPointer<QWidget> starter_;  // the control whose handler runs, as the event loop saw it
};

constexpr const char* kUrgentButtons[] = {"Button4", "Button11", "Button1", "Button2"};

// A click on an urgent button acts, also one made by the program itself.
void OperationGate::watchUrgentButtons() {
    TForm1* window = MainWindow();
    if (!window || window == watched_) return;
    watched_ = window;
    for (const char* name : kUrgentButtons)
        if (auto* button = window->findChild<QAbstractButton*>(QLatin1String(name)))
            connect(button, &QAbstractButton::clicked, this, &OperationGate::noteAct,
                    Qt::UniqueConnection);
}

// "Стоп" of the running test, "Отключить" (not "Подключить": no port is opened inside an
// exchange) and "Закрыть".
bool OperationGate::urgent(QWidget* target) const {
    const TForm1* window = MainWindow();
    if (!window || target->window() != window) return false;
    for (const char* name : kUrgentButtons) {
        const QWidget* button = window->findChild<QWidget*>(QLatin1String(name));
        if (!button || (button != target && !button->isAncestorOf(target))) continue;
        return std::string_view(name) != "Button2" || window->connected();
    }
    return false;
}

bool OperationGate::passes(QWidget* target) const {
    const Point& point = points_.back();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != point.modalAtStart && modal->isAncestorOf(target)) return true;
    if (modal == target && modal != point.modalAtStart) return true;
    if (point.kind == EventPoint::Checkpoint)
        return !starter_ || (starter_ != target && !starter_->isAncestorOf(target));
    return urgent(target);
}

bool OperationGate::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && qobject_cast<TForm1*>(watched)) acted_ = true;
    if (!IsUserInput(event->type()) || !watched->isWidgetType()) return false;
    auto* target = static_cast<QWidget*>(watched);
    if (points_.empty()) {
        if (StartsHandler(event->type()) && !QApplication::activeModalWidget()) starter_ = target;
        return false;
    }
    if (passes(target)) return false;
    // Dropped. A button pressed before and released now must not stay down, or a later release
    // would still click it.
    if (auto* button = qobject_cast<QAbstractButton*>(target); button && button->isDown())
        button->setDown(false);
    return true;
}

}  // namespace

bool LetEventsThrough(EventPoint point) {
    static OperationGate* gate = new OperationGate;  // lives as long as the application
    return gate->letEventsThrough(point);
}

}  // namespace app
