#pragma once
#include <QByteArrayList>
#include <QIODevice>
#include <QTextStream>

#include "cli/CommandDef.h"

namespace bv {

// brenvolt-cli: scripted listing and editing of the database through the
// same file managers, rules and cascades as the program. Takes the raw
// argument bytes (so text that is not UTF-8 is refused, not guessed at) and
// standard input (for --password -). Returns the exit status: 0 done,
// 1 refused, 2 usage.
// `commands` is the table of the commands the program has.
int runCli(const QList<CommandDef>& commands, const QByteArrayList& arguments, QTextStream& out,
           QTextStream& err, QIODevice& input);

}  // namespace bv
