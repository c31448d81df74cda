// kestrel-screenshots FOLDER: renders every page of the main window, both secondary windows and
// the trace window to PNG files, connected to a virtual printer, without a display (offscreen).

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QCalendarWidget>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QTabWidget>
#include <cstdio>
#include <memory>

#include "AppSeams.h"
#include "ApplicationLook.h"
#include "ClockAndTaxesPage.h"
#include "KestrelWindows.h"
#include "MessageBox.h"
#include "ModemPage.h"
#include "NaturalWidths.h"
#include "NetworkPage.h"
#include "ProgramInfo.h"
#include "PtyPrinter.h"
#include "StandardDescriptors.h"
#include "TraceWindow.h"
#include "ui_Mainform.h"

namespace {

const char* const kUsage =
    "usage: kestrel-screenshots FOLDER\n"
    "Renders every page of the main window and the other windows to PNG files in FOLDER (made\n"
    "when missing), connected to a virtual printer, without a display. A folder whose name\n"
    "begins with - is given as ./-NAME.\n"
    "  -h, --help  show this help and exit\n"
    "  --version   show the version and exit\n"
    "exit status: 0 every picture written, 1 a picture or the virtual printer failed,\n"
    "             2 wrong arguments\n";

// The one folder argument; an option this program does not know is never taken for a folder.
bool FolderGiven(int argc, char** argv) {
    return argc == 2 && argv[1][0] != '\0' && argv[1][0] != '-';
}

bool Save(QWidget* widget, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    if (widget->grab().save(path)) return true;
    std::fprintf(stderr, "kestrel-screenshots: cannot write %s\n", qPrintable(path));
    return false;
}

// The service pages once more, filled in as a user would before running an operation.
bool SaveFilledServicePages(KestrelWindows& windows, const QDir& folder) {
    QWidget& form = *windows.Form1;
    form.findChild<QComboBox*>(QStringLiteral("ComboBox10"))->setCurrentIndex(4);
    form.findChild<QCheckBox*>(QStringLiteral("CheckBox6"))->setChecked(true);
    form.findChild<QRadioButton*>(QStringLiteral("RadioGroup3Date"))->click();
    form.findChild<QRadioButton*>(QStringLiteral("RadioGroup4Full"))->click();
    form.findChild<QDateEdit*>(QStringLiteral("DateEdit1"))->setDate(QDate(2014, 2, 1));
    form.findChild<QDateEdit*>(QStringLiteral("DateEdit2"))->setDate(QDate(2014, 2, 28));
    windows.Form1->ui()->PageControl1->setCurrentIndex(4);
    QApplication::processEvents();
    bool saved = Save(&form, folder, QStringLiteral("TForm1-TabSheet5-filled"));
    windows.Form1->ui()->PageControl1->setCurrentIndex(2);
    form.findChild<QComboBox*>(QStringLiteral("ComboBox6"))->setCurrentIndex(1);
    form.findChild<QLineEdit*>(QStringLiteral("Edit17"))->setText(QStringLiteral("12,5"));
    QApplication::processEvents();
    saved &= Save(&form, folder, QStringLiteral("TForm1-TabSheet3-filled"));
    return saved;
}

// The pages that show what they read, filled from the printer as a user's clicks would fill them.
void FillFromPrinter(Ui::TForm1& ui) {
    ui.TabSheet9->Button26Click();
    ui.TabSheet10->Button28Click();
    ui.TabSheet10->Button29Click();
    ui.TabSheet11->Button36Click();
    // One cut and one beep, so the cutter and beeper page shows its result lines filled in.
    ui.TabSheet7->Button16Click();
    ui.TabSheet7->Button19Click();
}

// Qt's own texts as the user meets them: the save dialog, the log's context menu, the calendar.
bool SaveQtTexts(KestrelWindows& windows, const QDir& folder) {
    QFileDialog dialog(windows.Form1.get());
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(app::AllFilesFilter());
    const QTemporaryDir empty;
    dialog.setDirectory(empty.path());
    dialog.resize(640, 400);
    dialog.show();
    QApplication::processEvents();
    bool saved = Save(&dialog, folder, QStringLiteral("SaveDialog"));
    dialog.hide();
    auto* log = windows.Form1->findChild<QPlainTextEdit*>(QStringLiteral("RichEdit1"));
    std::unique_ptr<QMenu> menu(log->createStandardContextMenu());
    menu->adjustSize();
    saved &= Save(menu.get(), folder, QStringLiteral("RichEdit1-context-menu"));
    auto* date = windows.Form1->findChild<QDateEdit*>(QStringLiteral("DateEdit1"));
    QCalendarWidget* calendar = date->calendarWidget();
    calendar->setSelectedDate(QDate(2026, 12, 13));
    calendar->resize(calendar->sizeHint());
    saved &= Save(calendar, folder, QStringLiteral("DateEdit1-calendar"));
    return saved;
}

// Where the trace window opens on a full-HD desktop (the offscreen one is too small to show
// it): both windows painted where they would stand, the main window centred.
bool SaveTraceBeside(QWidget& main, QWidget& trace, const QDir& folder) {
    const QRect desktop(0, 0, 1920, 1080);
    QRect mainFrame(QPoint(), main.size());
    mainFrame.moveCenter(desktop.center());
    QPixmap screen(desktop.size());
    screen.fill(Qt::darkGray);
    QPainter painter(&screen);
    painter.drawPixmap(mainFrame.topLeft(), main.grab());
    painter.drawPixmap(PlaceBeside(mainFrame, trace.size(), desktop), trace.grab());
    painter.end();
    const QString path = folder.filePath(QStringLiteral("desktop-TraceWindow-beside-TForm1.png"));
    if (screen.save(path)) return true;
    std::fprintf(stderr, "kestrel-screenshots: cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    TakeClosedStandardDescriptors();  // before anything opened can take 0, 1 or 2
    if (AnswerHelpOrVersion(argc, argv, "kestrel-screenshots", kUsage)) return 0;
    if (!FolderGiven(argc, argv)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    app::DressApplication(application);
    QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) return 1;
    SetMessageBox([](std::string_view, MessageKind) {});
    app::PaintWhileLinkWaits();

    emulator::PtyPrinter printer({true, false});
    if (!printer.start()) return 1;
    KestrelWindows windows;
    windows.Form1->preselectPort(QString::fromStdString(printer.path()));
    windows.Form1->show();
    QApplication::processEvents();
    bool saved = Save(windows.Form1.get(), folder, QStringLiteral("TForm1-disconnected"));
    windows.Form1->ui()->Button2->click();
    FillFromPrinter(*windows.Form1->ui());

    QTabWidget* pages = windows.Form1->ui()->PageControl1;
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        QApplication::processEvents();
        saved &= Save(windows.Form1.get(), folder, QStringLiteral("TForm1-TabSheet%1").arg(i + 1));
    }
    saved &= SaveFilledServicePages(windows, folder);
    TraceWindow* trace = windows.Form1->traceWindow();
    trace->show();
    trace->showNewLines();
    QApplication::processEvents();
    saved &= Save(trace, folder, QStringLiteral("TraceWindow"));
    saved &= SaveTraceBeside(*windows.Form1, *trace, folder);
    trace->hide();
    saved &= SaveQtTexts(windows, folder);
    // The same window made larger: the pages grow with it.
    windows.Form1->resize(windows.Form1->size() + QSize(320, 200));
    for (const int i : {0, 3, 4, 7, 10, 11}) {
        pages->setCurrentIndex(i);
        QApplication::processEvents();
        saved &= Save(windows.Form1.get(), folder,
                      QStringLiteral("TForm1-larger-TabSheet%1").arg(i + 1));
    }
    windows.Form5->show();
    QApplication::processEvents();
    saved &= Save(windows.Form5.get(), folder, QStringLiteral("TForm5"));
    windows.Form5->hide();
    printer.withPrinter([](emulator::VirtualPrinter& p) {
        p.state().receipt.kind = emulator::ReceiptKind::Refund;
    });
    windows.Form4->show();
    QApplication::processEvents();
    saved &= Save(windows.Form4.get(), folder, QStringLiteral("TForm4"));
    return saved ? 0 : 1;
}
