#pragma once

// During a long wait (a pause of the endurance test, a printer that keeps an exchange waiting
// with SYN) the window lets through only what may end the wait: a click or key on the given
// buttons and closing the window. Other clicks and keys are held back and handed on, in their
// order, when the wait ends, so they act at the next point where input is let through.

#include <QObject>
#include <QPointer>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class QEvent;
class QWidget;

namespace app {

class UrgentInputOnly : public QObject {
  public:
    // `buttons` may hold null pointers (a button this window does not have).
    explicit UrgentInputOnly(std::initializer_list<QWidget*> buttons);
    ~UrgentInputOnly() override;

    // Handles pending events with the rule above.
    void processEvents();
    // Whether one of the buttons was clicked or a window was asked to close.
    bool acted() const { return acted_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool letThrough(QObject* watched) const;

    std::vector<QPointer<QWidget>> buttons_;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
    bool acted_ = false;
};

// The main window's button with this object name, or null.
QWidget* MainWindowButton(const char* objectName);

}  // namespace app
