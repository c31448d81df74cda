#include "NaturalWidths.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QSpacerItem>
#include <algorithm>

void KeepNaturalWidths(QWidget& area) {
    for (QGroupBox* group : area.findChildren<QGroupBox*>())
        if (group->layout()) GiveSpareWidthToTheEnd(*group->layout());
}

void GiveSpareWidthToTheEnd(QLayout& layout) {
    if (auto* grid = qobject_cast<QGridLayout*>(&layout)) {
        // The stretch keeps line edits, which would widen too, at their width.
        const int end = grid->columnCount();
        grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, end);
        grid->setColumnStretch(end, 1);
        return;
    }
    auto* row = qobject_cast<QBoxLayout*>(&layout);
    if (row && (row->direction() == QBoxLayout::LeftToRight ||
                row->direction() == QBoxLayout::RightToLeft))
        row->addStretch(1);
}

QPoint PlaceBeside(const QRect& beside, const QSize& size, const QRect& available) {
    const int lowestTop = std::max(available.top(), available.bottom() + 1 - size.height());
    const int top = std::clamp(beside.top(), available.top(), lowestTop);
    if (beside.right() + 1 + size.width() <= available.right() + 1)
        return {beside.right() + 1, top};
    if (beside.left() - size.width() >= available.left()) return {beside.left() - size.width(), top};
    // No room beside it: at the screen's top right, above the main window's row of controls.
    return {std::max(available.left(), available.right() + 1 - size.width()), available.top()};
}
