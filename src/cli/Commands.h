#pragma once
// The commands of brenvolt-cli: their words and options, and the table field
// each value goes into (so a value is checked against that field's width).
#include <QList>
#include <QPair>
#include <QStringList>

#include "data/TableDesc.h"

namespace bv {

struct CommandSpec {
  QString name;                            // as typed: "list", "category add"
  QString synopsis;                        // its line of the usage text
  const TableDesc& (*table)() = nullptr;   // the table its values fill or look up
  QStringList words;                       // the field of each word after the name
  QList<QPair<QString, QString>> options;  // option and its field (empty: not a field)
  bool json = false;                       // takes --json
};

const QList<CommandSpec>& commandSpecs();
// The command that the first positional words name, or nullptr.
const CommandSpec* findCommand(const QStringList& positional);

}  // namespace bv
