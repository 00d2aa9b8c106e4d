#pragma once
#include <QByteArrayList>
#include <QIODevice>
#include <QTextStream>

namespace bv {

// brenvolt-cli: scripted listing and editing of the database through the
// same file managers, rules and cascades as the program. Takes the raw
// argument bytes (so text that is not UTF-8 is refused, not guessed at) and
// standard input (for --password -). Returns the exit status: 0 done,
// 1 refused, 2 usage.
int runCli(const QByteArrayList& arguments, QTextStream& out, QTextStream& err, QIODevice& input);

}  // namespace bv
