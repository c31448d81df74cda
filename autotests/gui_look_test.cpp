// What the window carries wherever it runs: Qt's own texts in Russian, its icon, and pages
// that grow well on a larger window.

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

#include "ApplicationLook.h"
#include "GuiFixture.h"
#include "NaturalWidths.h"
#include "ui_PasswordsPage.h"

namespace {

// A text as the user reads it: without the mnemonic's & and the shortcut after a tab.
QString Shown(QString text) {
    // Keeps the part before the first tab and then drops every ampersand, so "&Копировать\tCtrl+C"
    // compares as "Копировать".
    return text.section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
}

class LookTest : public GuiFixture {};

// Checks texts that come from Qt itself rather than from the forms: the file dialog's label and
// button, the log's context menu and the date edit's calendar locale.
TEST_F(LookTest, QtsOwnTextsAreRussian) {
    QFileDialog dialog(&form1());
    // Forces Qt's widget-based dialog, whose children carry the object names looked up below; a
    // native dialog would have none to find.
    dialog.setOptions(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    auto* buttons = find<QDialogButtonBox>(&dialog, "buttonBox");
    // The standard context menu belongs to the caller, so the unique_ptr deletes it when the test
    // ends.
    std::unique_ptr<QMenu> menu(
        find<QPlainTextEdit>(&form1(), "RichEdit1")->createStandardContextMenu());
    QStringList menuTexts;
    for (const QAction* action : menu->actions()) menuTexts << Shown(action->text());
    QCalendarWidget* calendar = find<QDateEdit>(&form1(), "DateEdit1")->calendarWidget();

    EXPECT_EQ(Shown(find<QLabel>(&dialog, "fileNameLabel")->text()), "Имя файла:");
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "Отмена");
    // Only rules out the untranslated text; the Russian wording of this label is not pinned.
    EXPECT_NE(find<QLabel>(&dialog, "lookInLabel")->text(), "Look in:");
    EXPECT_TRUE(menuTexts.contains("Копировать")) << menuTexts.join(", ").toStdString();
    EXPECT_TRUE(menuTexts.contains("Выделить всё")) << menuTexts.join(", ").toStdString();
    // Month 12 in its standalone form must be the nominative "декабрь", not the genitive used
    // inside a date.
    EXPECT_EQ(calendar->locale().standaloneMonthName(12), "декабрь");
}

TEST_F(LookTest, TheWindowCarriesItsIcon) {
    const QIcon icon = form1().windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixmap(64, 64).width(), 64);
    EXPECT_EQ(app::KestrelIcon().availableSizes().size(), 3);
}

TEST_F(LookTest, TheConnectButtonKeepsItsWidth) {
    // Geometry settles only once pending events run, so the width is read after them, both before
    // and after connecting.
    QApplication::processEvents();
    const int disconnectedWidth = ui().Button2->width();
    connectToPrinter();
    QApplication::processEvents();
    // Connecting changes the caption to "Отключить"; the button must keep its width whatever the
    // new caption's length.
    EXPECT_EQ(ui().Button2->text(), "Отключить");
    EXPECT_EQ(ui().Button2->width(), disconnectedWidth);
}

TEST_F(LookTest, ThePasswordHintHasTheNormalFontAndItsCaptionsLineUp) {
    Ui::PasswordsPage& page = *ui().TabSheet8->ui();
    QLabel* hint = page.Label45;
    EXPECT_EQ(hint->font().pointSize(), page.Label46->font().pointSize());
    // heightForWidth at the label's own width is the height its wrapped text needs; more than the
    // label has means lines are cut.
    EXPECT_LE(hint->heightForWidth(hint->width()), hint->height()) << "the hint is cut";
    for (const QLabel* caption : {page.Label42, page.Label43, page.Label44, page.Label46,
                                  page.Label47, page.Label48, page.Label49})
        EXPECT_EQ(caption->x(), page.Label42->x()) << caption->objectName().toStdString();
    EXPECT_EQ(page.Label46->y(), page.Label44->y()) << "side by side, on one line";
    EXPECT_EQ(page.Button23->y(), page.Button22->y());
}

// One page of PageControl1 by index, with the object names of controls on it that must not
// stretch; name becomes the test's name.
struct NaturalWidthCase {
    const char* name;
    int page;
    std::vector<const char*> controls;
};

class NaturalWidthTest : public GuiFixture,
                         public ::testing::WithParamInterface<NaturalWidthCase> {};

// On a larger window the groups grow; their buttons and short fields keep their width.
TEST_P(NaturalWidthTest, ControlsKeepTheirWidthOnALargerWindow) {
    ui().PageControl1->setCurrentIndex(GetParam().page);
    QApplication::processEvents();
    std::vector<std::pair<int, int>> before;  // the control's width, its group's
    for (const char* name : GetParam().controls) {
        QWidget* control = find(&form1(), name);
        before.emplace_back(control->width(), control->parentWidget()->width());
    }
    // Example: a group 300 wide before must be at least 450 after the window grows by 400 × 200,
    // while each listed control stays as wide as it was.
    form1().resize(form1().size() + QSize(400, 200));
    QApplication::processEvents();
    for (std::size_t i = 0; i < before.size(); ++i) {
        const char* name = GetParam().controls[i];
        QWidget* control = find(&form1(), name);
        EXPECT_EQ(control->width(), before[i].first) << name;
        EXPECT_GE(control->parentWidget()->width(), before[i].second + 150) << name << "'s group";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, NaturalWidthTest,
    ::testing::Values(NaturalWidthCase{"ExtraFunctions", 4,
                                       {"Button12", "Button13", "Button14", "Button15",
                                        "Button24", "ComboBox10"}},
                      NaturalWidthCase{"ClockAndTaxes", 10, {"DateEdit3", "Edit39"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlaceCase {
    const char* name;
    QRect main;
    QPoint expected;
};

// Not a GuiFixture: the cases pass rectangles alone, with no window created.
class PlaceBesideTest : public ::testing::TestWithParam<PlaceCase> {};

// A 400 × 300 window beside the main window on a 1920 × 1080 desktop.
TEST_P(PlaceBesideTest, OpensBesideTheMainWindow) {
    const QRect desktop(0, 0, 1920, 1080);
    EXPECT_EQ(PlaceBeside(GetParam().main, QSize(400, 300), desktop), GetParam().expected);
}

// RoomOnTheRight: the main window ends at 460 + 1000 = 1460, and 1460 + 400 fits in 1920, so it
// opens at that edge and the same top. RoomOnlyOnTheLeft: 1800 + 400 overflows, 800 − 400 = 400
// fits. NoRoomBesideIt: neither side fits, and the expected point is the desktop's top right, x
// 1920 − 400 = 1520, y 0. KeptOnTheScreen: 900 + 300 overflows 1080, so y is pulled up to 780.
INSTANTIATE_TEST_SUITE_P(
    Desktops, PlaceBesideTest,
    ::testing::Values(PlaceCase{"RoomOnTheRight", QRect(460, 300, 1000, 450), QPoint(1460, 300)},
                      PlaceCase{"RoomOnlyOnTheLeft", QRect(800, 100, 1000, 450), QPoint(400, 100)},
                      PlaceCase{"NoRoomBesideIt", QRect(200, 100, 1500, 450), QPoint(1520, 0)},
                      PlaceCase{"KeptOnTheScreen", QRect(0, 900, 1000, 150), QPoint(1000, 780)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
