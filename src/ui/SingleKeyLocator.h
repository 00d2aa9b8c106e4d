#pragma once
#include <Qt>

class QAbstractItemView;

namespace bv {

// A one-key step locator: typing a printable character while the view has the
// focus moves the current row to the first row, in the view's current order,
// whose text in the given column begins with that character; letters are
// compared without regard to case. Installing again on the same view changes
// the column that is searched.
void installSingleKeyLocator(QAbstractItemView* view, int column, int role = Qt::DisplayRole);

}  // namespace bv
