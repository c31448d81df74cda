#include "SideTabs.h"

#include <QProxyStyle>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>

namespace {

// The style lays west tabs out tall and writes their names upwards; this one makes each tab as
// wide as its name and writes the name across, as on a tab at the top.
class SideTabStyle : public QProxyStyle {
  public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize tab = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_TabBarTab) tab.transpose();
        return tab;
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        if (element != CE_TabBarTabLabel || !tab) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionTab across(*tab);
        across.shape = QTabBar::RoundedNorth;
        QProxyStyle::drawControl(element, &across, painter, widget);
    }
};

}  // namespace

void ShowTabsOnTheLeft(QTabWidget* pages) {
    pages->setTabPosition(QTabWidget::West);
    pages->setElideMode(Qt::ElideNone);
    pages->setUsesScrollButtons(false);
    QTabBar* tabs = pages->tabBar();
    auto* style = new SideTabStyle;
    style->setParent(tabs);
    tabs->setStyle(style);
    // Greyed less than the style would: the names are what a user reads before connecting.
    // Drawn from the theme's own text and background, so a dark theme keeps them readable too.
    QPalette names = tabs->palette();
    const QColor text = names.color(QPalette::Active, QPalette::WindowText);
    const QColor background = names.color(QPalette::Active, QPalette::Window);
    const auto mix = [](int ink, int paper) { return (3 * ink + paper) / 4; };
    const QColor greyed(mix(text.red(), background.red()), mix(text.green(), background.green()),
                        mix(text.blue(), background.blue()));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
        names.setColor(QPalette::Disabled, role, greyed);
    tabs->setPalette(names);
}
