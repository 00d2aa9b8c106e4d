#pragma once
// brenvolt-cli validate: the validation of all http and https locations,
// without a window, one line per tested location and a summary.
#include <QStringList>
#include <QTextStream>

namespace bv {

// `args` is the command line (its word "validate" is passed over). Exit status 0 when every tested
// link passed, 3 when any failed, 1 when the run could not be done, 2 on bad usage.
int runValidate(const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace bv
