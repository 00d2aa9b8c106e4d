#pragma once
#include <Qt>

class QAbstractItemView;

namespace bv {

// The step locator: typing a printable character while the view has the focus
// moves the current row to the first row, in the view's current order, whose
// text in the given column begins with what was typed; characters (spaces
// too) typed within a second of each other extend the text searched for
// ("python s"), a pause starts a new one. Letters are compared without regard
// to case. Installing again on the same view changes the column that is
// searched.
void installSingleKeyLocator(QAbstractItemView* view, int column, int role = Qt::DisplayRole);
// How long after a character the next one extends the text.
inline constexpr int kLocatorTypingMs = 1000;

}  // namespace bv
