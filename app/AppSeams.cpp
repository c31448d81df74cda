#include "AppSeams.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QThread>
#include <chrono>
#include <cstdint>

#include "BusyCursor.h"
#include "Link.h"
#include "MessageBox.h"
#include "LinkState.h"
#include "OperationGate.h"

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

// The link's wait hook. Paints, and lets "Стоп", "Отключить" and closing the window act; once the
// exchange has waited long, such an act ends it as a printer that stopped answering. A shorter
// exchange (a report being printed) is left to finish: the stop takes effect at the next
// checkpoint.
void PaintWhileExchangeWaits() {
    static std::uint8_t exchange = 0;
    static bool endAsked = false;
    if (Link().sequenceCounter != exchange) {
        exchange = Link().sequenceCounter;
        endAsked = false;
    }
    ShowBusyCursor();
    if (LetEventsThrough(EventPoint::Wait)) endAsked = true;
    if (endAsked && ExchangeWaited() >= kLongExchange) AbandonExchange();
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
    SetWaitHook(PaintWhileExchangeWaits);
}

void PumpEvents() {
    ShowBusyCursor();
    LetEventsThrough(EventPoint::ShortOperation);
}

void LetEventsThroughAtCheckpoint() {
    ShowBusyCursor();
    LetEventsThrough(EventPoint::Checkpoint);
}

void WaitPainting(int milliseconds) {
    ShowBusyCursor();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds) {
        if (LetEventsThrough(EventPoint::Wait)) return;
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
