#pragma once
// A command of brenvolt-cli: its words and options, the table field each value
// goes into (so a value is checked against that field's width), its lines of
// the usage text, and the function that runs it. The table of all commands is
// the program's (src/app/CliCommands.cpp).
#include <QList>
#include <QStringList>

#include "data/TableDesc.h"

namespace bv {

class CliSession;

struct OptionDef {
  QString name;              // without "--": "category"
  QString field = {};        // the table field its value fills; empty: not a field
  bool flag = false;         // takes no value
  QStringList choices = {};  // the values it takes, when they are a fixed few (for completion)
};

struct CommandDef {
  QString name;                           // as typed: "list", "category add"
  QString synopsis;                       // the short form, for usage errors
  QString help;                           // its lines of the usage text
  const TableDesc& (*table)() = nullptr;  // the table its values fill or look up
  QStringList words;  // the field of each word after the name (empty: not a field)
  QList<OptionDef> options;
  bool json = false;  // takes --json
  int (*run)(CliSession&) = nullptr;
  int optionalWords = 0;                // how many of the last words may be left out
  QList<QStringList> wordChoices = {};  // the values each word takes, when a fixed few
  bool moreWords = false;               // takes any number of words after those named

  const OptionDef* option(const QString& name) const;
};

// The command that the first positional words name, or nullptr.
const CommandDef* findCommand(const QList<CommandDef>& commands, const QStringList& positional);

}  // namespace bv
