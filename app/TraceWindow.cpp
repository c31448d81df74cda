/*
 * A trace window that owns a TraceBuffer fed by its ExchangeTrace, which is registered as the
 * exchange observer for the window's whole life. A 100 ms timer moves buffered changes into the
 * text box, but only while the window is visible. Showing the window rebuilds the box from every
 * kept line. Clear empties both the buffer and the box, and Save writes the buffer, not the box.
 */
#include "TraceWindow.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "AppSeams.h"
#include "Link.h"
#include "MessageBox.h"
#include "ui_TraceWindow.h"

namespace {

constexpr int kRefreshMs = 100;

// The lines are joined with no trailing newline, since setPlainText and appendPlainText mark block
// boundaries themselves.
QString Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return QString::fromStdString(text);
}

}  // namespace

TraceWindow::TraceWindow(QWidget* parent, std::size_t exchangeLimit)
    : QWidget(parent, Qt::Window),
      ui_(std::make_unique<Ui::TraceWindow>()),
      buffer_(exchangeLimit),
      trace_([this](const std::string& line) { buffer_.add(line); }, true) {
    ui_->setupUi(this);
    ui_->TraceText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    connect(ui_->TraceClearButton, &QPushButton::clicked, this,
            &TraceWindow::TraceClearButtonClick);
    connect(ui_->TraceSaveButton, &QPushButton::clicked, this, &TraceWindow::TraceSaveButtonClick);
    connect(ui_->TraceCloseButton, &QPushButton::clicked, this, &QWidget::close);
    connect(&refresh_, &QTimer::timeout, this, [this] {
        // While the window is hidden, changes pile up in the buffer untaken; showEvent then
        // replaces the whole text.
        if (isVisible()) showNewLines();
    });
    refresh_.start(kRefreshMs);
    // The destructor unregisters the observer, so no line arrives after the buffer is gone.
    SetExchangeObserver(&trace_);
}

TraceWindow::~TraceWindow() {
    SetExchangeObserver(nullptr);
}

void TraceWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    showAllLines();
}

void TraceWindow::showAllLines() {
    // The pending change is taken and discarded, because the full text below already contains it;
    // without this, the next tick would add those lines twice.
    buffer_.takeChange();
    std::vector<std::string> all(buffer_.lines().begin(), buffer_.lines().end());
    ui_->TraceText->setPlainText(Joined(all));
    QScrollBar* bar = ui_->TraceText->verticalScrollBar();
    bar->setValue(bar->maximum());
    showCount();
}

void TraceWindow::showNewLines() {
    TraceBuffer::Change change = buffer_.takeChange();
    if (change.dropped == 0 && change.added.empty()) return;
    QScrollBar* bar = ui_->TraceText->verticalScrollBar();
    // Whether the box follows new lines is read before the edits, because dropping and adding
    // lines moves the scroll maximum.
    const bool following = bar->value() == bar->maximum();
    dropFirstLines(change.dropped);
    if (!change.added.empty()) ui_->TraceText->appendPlainText(Joined(change.added));
    if (following) bar->setValue(bar->maximum());
    showCount();
}

void TraceWindow::dropFirstLines(std::size_t count) {
    if (count == 0) return;
    QTextDocument* document = ui_->TraceText->document();
    // Dropping as many lines as the box holds, or more, empties it.
    if (count >= static_cast<std::size_t>(document->blockCount())) {
        ui_->TraceText->clear();
        return;
    }
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::Start);
    // The cursor moves `count` blocks forward from the start, stopping at the start of the block
    // after the dropped ones. Example: count 2 selects the first two lines with their line breaks.
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, static_cast<int>(count));
    cursor.removeSelectedText();
}

void TraceWindow::showCount() {
    ui_->TraceCount->setText(QStringLiteral("Обменов: %1").arg(buffer_.exchanges()));
}

void TraceWindow::TraceClearButtonClick() {
    buffer_.clear();
    ui_->TraceText->clear();
    showCount();
}

// The lines as they are kept, in UTF-8, one per line.
void TraceWindow::TraceSaveButtonClick() {
    const QString path = app::AskSaveFileName(
        this, QStringLiteral("Текстовые файлы (*.txt);;") + app::AllFilesFilter());
    if (path.isEmpty()) return;
    // Binary mode writes each '\n' unchanged, and trunc replaces any earlier file.
    std::ofstream file(path.toStdString(), std::ios::binary | std::ios::trunc);
    for (const std::string& line : buffer_.lines()) file << line << '\n';
    file.close();
    // The stream is checked after close, so a failed flush is caught as well; the reason comes
    // from errno.
    if (!file)
        ShowWarning(std::string("Не удалось сохранить журнал обмена:\n") + path.toStdString() +
                    "\n" + std::strerror(errno));
}
