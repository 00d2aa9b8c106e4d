// Splits the raw arguments of brenvolt-cli into words, options and flags.
#include "cli/CommandLine.h"

namespace bv {

const QStringList& globalFlags() {
  static const QStringList names{QStringLiteral("json"), QStringLiteral("help"),
                                 QStringLiteral("version")};
  return names;
}

// The first byte gives the number of bytes to follow and the smallest code that needs that length.
// It is read without a test, so p must be before end. E2 82 AC starts with code 2, becomes 0x82
// and then 0x20AC, and returns 3.
int utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
  const unsigned char c = *p;
  int more;
  char32_t min, code;
  if (c < 0x80)
    return 1;
  else if ((c & 0xE0) == 0xC0)
    more = 1, min = 0x80, code = c & 0x1F;
  else if ((c & 0xF0) == 0xE0)
    more = 2, min = 0x800, code = c & 0x0F;
  else if ((c & 0xF8) == 0xF0)
    more = 3, min = 0x10000, code = c & 0x07;
  else
    return 0;  // a continuation byte first, or 0xF8 to 0xFF
  // Checked before the following bytes are read, so a character cut off at the end is refused
  // without reading past it.
  if (end - p <= more) return 0;
  for (int k = 1; k <= more; ++k) {
    if ((p[k] & 0xC0) != 0x80) return 0;
    code = (code << 6) | (p[k] & 0x3F);
  }
  // The minimum catches overlong forms: C0 80 decodes to 0, which is below 0x80.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return more + 1;
}

bool isValidUtf8(const QByteArray& bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  const auto* end = p + bytes.size();
  while (p < end) {
    const int n = utf8SequenceLength(p, end);
    if (n == 0) return false;
    p += n;
  }
  return true;
}

const CommandDef* commandOf(const CommandLine& line, const QList<CommandDef>& commands) {
  return findCommand(commands, line.positional);
}

// Works in two passes: the first finds the command, since only that tells which options take a
// value; the second sorts the words.
CommandLine parseCommandLine(const QByteArrayList& arguments, const QList<CommandDef>& commands) {
  CommandLine line;
  QStringList words;
  for (int i = 0; i < arguments.size(); ++i) {
    if (!isValidUtf8(arguments[i])) {
      line.notUtf8 = i + 1;
      return line;
    }
    words << QString::fromUtf8(arguments[i]);
  }
  // The command is named by the first words that are not options.
  QStringList leading;
  // Global flags are skipped, so "--json list" still finds list. Any other option ends the search,
  // because the word after it might be its value.
  for (const QString& w : words) {
    if (w.startsWith(QLatin1String("--"))) {
      if (globalFlags().contains(w.mid(2))) continue;
      break;
    }
    leading << w;
    if (leading.size() == 2) break;
  }
  const CommandDef* command = findCommand(commands, leading);
  // Keeps the first error only. Parsing goes on after it, so that the positional words are
  // complete and the caller can show the right command's usage.
  auto fail = [&line](const QString& text) {
    if (line.usageError.isEmpty()) line.usageError = text;
  };
  bool optionsEnded = false;
  for (int i = 0; i < words.size(); ++i) {
    const QString& w = words[i];
    if (optionsEnded || !w.startsWith(QLatin1String("--"))) {
      line.positional << w;
      continue;
    }
    if (w == QLatin1String("--")) {
      optionsEnded = true;
      continue;
    }
    const qsizetype equals = w.indexOf(QLatin1Char('='));
    // Only the first "=" divides: "--order=a=b" gives the name "order" and the value "a=b".
    const QString name = w.mid(2, equals < 0 ? -1 : equals - 2);
    const OptionDef* own = command ? command->option(name) : nullptr;
    if (globalFlags().contains(name) || (own && own->flag)) {
      if (equals >= 0) fail(QStringLiteral("--%1 takes no value").arg(name));
      line.flags.insert(name);
      continue;
    }
    if (!own) {
      // Tells an option that belongs to another command from one that no command has, for a
      // clearer message.
      bool known = false;
      for (const auto& c : commands) known = known || c.option(name);
      fail(command && known ? QStringLiteral("%1 takes no --%2").arg(command->name, name)
                            : QStringLiteral("unknown option --%1").arg(name));
      continue;
    }
    QString value;
    // With "=" even an empty value counts as given.
    if (equals >= 0) {
      value = w.mid(equals + 1);
    } else if (i + 1 < words.size() && !words[i + 1].startsWith(QLatin1String("--"))) {
      // Moves the index on, so the value is not taken again as a positional word.
      value = words[++i];
    } else {
      fail(QStringLiteral("--%1 needs a value").arg(name));
      continue;
    }
    if (line.options.contains(name)) fail(QStringLiteral("--%1 is given twice").arg(name));
    line.options.insert(name, value);
  }
  return line;
}

}  // namespace bv
