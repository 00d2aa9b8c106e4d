// Width and character checks of command-line values, and terminal-safe text.
#include "cli/FieldValues.h"

#include <QList>

#include "data/StandardMessages.h"
#include "data/Text.h"

namespace bv {

std::optional<Message> fieldValueProblem(const FieldDesc& field, const QString& value) {
  // Stored as FileManager::normalise stores it: a memo as given, a fixed text clipped.
  const QString stored = field.type == FieldType::Memo ? value : clip(value);
  const qsizetype characters = stored.toUcs4().size();
  if (characters > field.width)
    return msg::valueTooLong(field.name, field.description, field.width,
                             static_cast<int>(characters));
  if (field.type == FieldType::Text)
    for (const QChar c : value)
      if (c.category() == QChar::Other_Control)
        return msg::controlCharacter(field.name, field.description);
  return std::nullopt;
}

QString terminalText(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text.at(i).category() != QChar::Other_Control) ++i;
  if (i == text.size()) return text;  // the usual case: nothing to write out
  QString out = text.left(i);
  for (; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.category() != QChar::Other_Control)
      out += c;
    else if (c == QLatin1Char('\t'))
      out += QLatin1String("\\t");
    else if (c == QLatin1Char('\n'))
      out += QLatin1String("\\n");
    else if (c == QLatin1Char('\r'))
      out += QLatin1String("\\r");
    else
      out += QLatin1String("\\x") +
             QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0'));
  }
  return out;
}

}  // namespace bv
