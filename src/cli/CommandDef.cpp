// Finding a command of brenvolt-cli by its words.
#include "cli/CommandDef.h"

namespace bv {

const OptionDef* CommandDef::option(const QString& name) const {
  for (const auto& o : options)
    if (o.name == name) return &o;
  return nullptr;
}

const CommandDef* findCommand(const QList<CommandDef>& commands, const QStringList& positional) {
  const QString one = positional.value(0);
  // A missing word reads as empty text, so short lines need no test. For "category add News" the
  // pair "category add" matches; "list" matches by its first word alone.
  const QString two = one + QLatin1Char(' ') + positional.value(1);
  for (const auto& c : commands)
    if (c.name == one || (c.name.contains(QLatin1Char(' ')) && c.name == two)) return &c;
  return nullptr;
}

}  // namespace bv
