#include "AppSeams.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QThread>
#include <chrono>

#include "BusyCursor.h"
#include "Link.h"
#include "MessageBox.h"
#include "UrgentInput.h"

namespace app {

namespace {

SaveFileNameFunction& saveFileName() {
    static SaveFileNameFunction ask = [](QWidget* parent, const QString& filter) {
        // The filters' own patterns stay hidden, so "Все файлы (*.*) (*)" reads as its caption.
        return QFileDialog::getSaveFileName(parent, QString(), QString(), filter, nullptr,
                                            QFileDialog::HideNameFilterDetails);
    };
    return ask;
}

TerminateFunction& terminate() {
    static TerminateFunction end = [] { QCoreApplication::exit(0); };
    return end;
}

SystemFolders& systemFolders() {
    static SystemFolders folders;
    return folders;
}

// An exchange that has waited this long is a printer sending SYN (or about to be given up).
constexpr auto kLongExchange = std::chrono::seconds(3);

// Paints; once an exchange has waited long, "Стоп", "Отключить" and closing the window are let
// through too, and end the exchange as a printer that stopped answering.
void PaintPendingEvents() {
    ShowBusyCursor();
    if (ExchangeWaited() < kLongExchange) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    UrgentInputOnly urgent({MainWindowButton("Button4"), MainWindowButton("Button2")});
    urgent.processEvents();
    if (urgent.acted()) AbandonExchange();
}

}  // namespace

QString ApplicationTitle() {
    return QStringLiteral("Kestrel");
}

void InstallMessageBoxes() {
    SetMessageBox([](std::string_view text, MessageKind kind) {
        const QMessageBox::Icon icon =
            kind == MessageKind::Warning ? QMessageBox::Warning : QMessageBox::Information;
        QMessageBox box(icon, ApplicationTitle(),
                        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                        QMessageBox::Ok, QApplication::activeWindow());
        const NormalCursorWhileModal normalCursor;
        box.exec();
    });
}

void SetSaveFileNameFunction(SaveFileNameFunction ask) {
    saveFileName() = std::move(ask);
}

QString AllFilesFilter() {
    return QStringLiteral("Все файлы (*.*) (*)");
}

QString AskSaveFileName(QWidget* parent, const QString& filter) {
    return saveFileName()(parent, filter);
}

void SetTerminateFunction(TerminateFunction end) {
    terminate() = std::move(end);
}

void TerminateApplication() {
    terminate()();
}

void PaintWhileLinkWaits() {
    InstallBusyCursor();
    SetWaitHook(PaintPendingEvents);
}

void PumpEvents() {
    ShowBusyCursor();
    QCoreApplication::processEvents();
}

void WaitPainting(int milliseconds) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds) {
        PaintPendingEvents();
        const qint64 left = milliseconds - waited.elapsed();
        if (left > 0) QThread::msleep(static_cast<unsigned long>(qMin<qint64>(left, 20)));
    }
}

void SetSystemFolders(const SystemFolders& folders) {
    systemFolders() = folders;
}

const SystemFolders& CurrentSystemFolders() {
    return systemFolders();
}

}  // namespace app
