// Finding one's way in the main window: every page name in sight at once, whole, at the
// default size and larger; the window resizable; no page cut off.

#include <QTabBar>

#include "GuiFixture.h"

namespace {

struct WindowSize {
    const char* name;
    int extraWidth;  // beyond the size the window opens at; the minimum size stops a shrink
    int extraHeight;
};

class NavigationTest : public GuiFixture, public ::testing::WithParamInterface<WindowSize> {
  protected:
    void SetUp() override {
        GuiFixture::SetUp();
        form1().resize(form1().size() + QSize(GetParam().extraWidth, GetParam().extraHeight));
        QApplication::processEvents();
    }

    QTabBar* tabs() { return ui().PageControl1->tabBar(); }
};

TEST_P(NavigationTest, EveryPageNameShowsWholeWithoutScrolling) {
    QTabBar* bar = tabs();
    ASSERT_EQ(bar->count(), 12);
    EXPECT_EQ(bar->elideMode(), Qt::ElideNone);
    EXPECT_FALSE(bar->usesScrollButtons());
    const QRect shown =
        bar->rect().intersected(QRect(bar->mapFrom(&form1(), QPoint(0, 0)), form1().size()));
    QRect above;
    for (int index = 0; index < bar->count(); ++index) {
        const QRect tab = bar->tabRect(index);
        const QString name = bar->tabText(index);
        EXPECT_TRUE(shown.contains(tab)) << name.toStdString();
        EXPECT_GE(tab.width(), bar->fontMetrics().horizontalAdvance(name)) << name.toStdString();
        EXPECT_FALSE(tab.intersects(above)) << name.toStdString();
        above = tab;
    }
    EXPECT_EQ(bar->tabText(2), "Денежный ящик, внос-вынос, обнуление артикулов");
}

// Before connecting the names are greyed, but dark enough to read on the window's background.
TEST_P(NavigationTest, NamesStayReadableWhileThePagesAreDisabled) {
    ASSERT_FALSE(ui().PageControl1->isEnabled());
    const QPalette& palette = tabs()->palette();
    const QColor text = palette.color(QPalette::Disabled, QPalette::ButtonText);
    const QColor background = palette.color(QPalette::Disabled, QPalette::Window);
    EXPECT_GE(qGray(background.rgb()) - qGray(text.rgb()), 100)
        << text.name().toStdString() << " on " << background.name().toStdString();
}

// Every control of every page lies inside its page: nothing is cut off.
TEST_P(NavigationTest, NoPageIsCutOff) {
    connectToPrinter();
    for (int index = 0; index < ui().PageControl1->count(); ++index) {
        ui().PageControl1->setCurrentIndex(index);
        QApplication::processEvents();
        QWidget* page = ui().PageControl1->widget(index);
        for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->isHidden()) continue;
            EXPECT_TRUE(page->rect().contains(control->geometry()))
                << page->objectName().toStdString() << " cuts off "
                << control->objectName().toStdString();
        }
    }
}

// The row under the pages: every control inside the window with its caption whole.
TEST_P(NavigationTest, TheConnectionRowShowsEveryCaptionWhole) {
    for (const char* name : {"ComboBox1", "ComboBox3", "QuickTurnaroundBox", "Button25",
                             "TraceButton", "Button2", "Shape1", "Button1"}) {
        auto* control = form1().findChild<QWidget*>(name);
        ASSERT_TRUE(control) << name;
        EXPECT_TRUE(form1().rect().contains(control->geometry())) << name;
        EXPECT_GE(control->width(), control->sizeHint().width()) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, NavigationTest,
                         ::testing::Values(WindowSize{"Smallest", -2000, -2000},
                                           WindowSize{"Default", 0, 0},
                                           WindowSize{"Larger", 300, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

class WindowSizeTest : public GuiFixture {};

TEST_F(WindowSizeTest, TheMainWindowIsResizableAndItsLogGrows) {
    EXPECT_LT(form1().minimumWidth(), form1().maximumWidth());
    EXPECT_LE(form1().minimumSize().width(), form1().width());
    QWidget* log = form1().findChild<QWidget*>("RichEdit1");
    ASSERT_TRUE(log);
    const QSize before = log->size();
    form1().resize(form1().size() + QSize(200, 150));
    QApplication::processEvents();
    EXPECT_GT(log->width(), before.width());
    EXPECT_GT(log->height(), before.height());
}

}  // namespace
