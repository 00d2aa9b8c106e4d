#pragma once
#include <QStringList>
#include <QTextStream>

namespace bv {

// brenvolt-cli: scripted listing and editing of the database through the
// same file managers, rules and cascades as the program. Returns the exit status.
int runCli(const QStringList& arguments, QTextStream& out, QTextStream& err);

}  // namespace bv
