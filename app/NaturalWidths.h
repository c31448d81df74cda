#pragma once

// How a page behaves in a window made larger than designed: its groups grow, while their
// buttons and short fields keep the width their text needs.

#include <QPoint>
#include <QRect>
#include <QSize>

class QLayout;
class QWidget;

// Every group box inside `area` gives the width a larger window adds to an empty end of its
// layout, after its controls.
void KeepNaturalWidths(QWidget& area);

// An empty end of `layout` (a column after the last of a grid, a stretch at the end of a row)
// takes the width its controls leave. Vertical layouts stay as they are.
void GiveSpareWidthToTheEnd(QLayout& layout);

// Where a window of `size` (frame included) opens beside the main window's frame `beside`
// within `available`: to its right or else to its left, level with its top and kept on the
// screen; else at the screen's top right corner, so the main window's bottom row stays in sight.
QPoint PlaceBeside(const QRect& beside, const QSize& size, const QRect& available);
