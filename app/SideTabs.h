#pragma once

class QTabWidget;

// Puts the tabs of `pages` in a column on the left with every name written across, one tab under
// the other: all names show at once, whole, without scrolling, and stay readable while the
// pages are disabled.
void ShowTabsOnTheLeft(QTabWidget* pages);
