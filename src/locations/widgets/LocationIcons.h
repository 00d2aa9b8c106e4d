#pragma once
// The icons of the locations browser, painted once: the validation states of
// the list's first column.
#include <QIcon>

namespace bv {

// Blank for 0 (unknown), a check for 1 (passed), a red cross for 2 (failed).
const QIcon& validationIcon(int validated);

}  // namespace bv
