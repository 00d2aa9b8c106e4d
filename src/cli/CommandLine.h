#pragma once
// The words of a brenvolt-cli command line, taken from the raw argument bytes:
// every argument must be valid UTF-8, every option known and every value given.
#include <QByteArrayList>
#include <QHash>
#include <QSet>
#include <QStringList>

#include "cli/CommandDef.h"

namespace bv {

struct CommandLine {
  QStringList positional;           // the command and its words
  QHash<QString, QString> options;  // --name VALUE (or --name=VALUE), by name
  QSet<QString> flags;              // --json, --help, --version
  QString usageError;               // what makes the line unusable, if anything
  int notUtf8 = 0;                  // position (from 1) of an argument that is not UTF-8
};

// The command words come first: they choose which options the line may have
// (its own and the global flags --json, --help and --version). Options take a
// value unless they are flags. A value may not start with "--"
// (that is the next option, and the value counts as missing) unless it is given
// as --name=VALUE; words after "--" are never options.
CommandLine parseCommandLine(const QByteArrayList& arguments, const QList<CommandDef>& commands);
// The command the line names (its first words), or nullptr.
const CommandDef* commandOf(const CommandLine& line, const QList<CommandDef>& commands);

// The flags that every command takes.
const QStringList& globalFlags();

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool isValidUtf8(const QByteArray& bytes);
// The length of the well-formed UTF-8 character that starts at p (before end), or 0.
int utf8SequenceLength(const unsigned char* p, const unsigned char* end);

}  // namespace bv
