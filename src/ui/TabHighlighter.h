#pragma once
#include <QColor>

class QTabWidget;

namespace bv {

// The colour of the labels of the tabs that are not selected.
inline const QColor kUnselectedTabColor{0xA3, 0xA3, 0xA3};

// Paints the labels of the unselected tabs grey and the selected one normally,
// and paints them again whenever another tab is selected. A sheet shown in
// wizard style (tab bar hidden) is left alone.
void installTabHighlighter(QTabWidget* tabs);

}  // namespace bv
