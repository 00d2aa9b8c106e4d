/*
 * Turns the raw arguments of one command line into an exit status. runCli has them parsed against
 * the command table, answers usage errors, the help flag and the version flag itself, and checks
 * the number of words before it makes a CliSession, which then checks the values and runs the
 * command. The order of these checks decides which answer wins when a line has more than one thing
 * to say. The help text is put together from the same command table, with field widths read from
 * the table declarations, so it follows a change in either.
 */
#include "cli/Cli.h"

#include "cli/CliSession.h"
#include "cli/CommandLine.h"
#include "data/LibraryVersions.h"
#include "data/Records.h"
#include "data/StandardMessages.h"

namespace bv {
namespace {

// "URL 255, --category 50, ...": the widths as the tables declare them.
QString widthsText(const QList<CommandDef>& commands) {
  // Each part is one "NAME WIDTH" pair, taken only from the command named "add". That command must
  // have a table and at least one word, since its first word's field is looked up without a test;
  // options without a field have no width and are left out.
  QStringList parts;
  for (const auto& c : commands) {
    if (c.name != QLatin1String("add")) continue;
    parts << QStringLiteral("URL %1").arg(c.table().field(c.words.front()).width);
    for (const auto& o : c.options)
      if (!o.field.isEmpty())
        parts << QStringLiteral("--%1 %2").arg(o.name).arg(c.table().field(o.field).width);
  }
  QString text = QStringLiteral("  ");
  // The column counts the characters already on the present output line, starting at 2 for the
  // indent.
  int column = 2;
  for (int i = 0; i < parts.size(); ++i) {
    const QString part = parts[i] + (i + 1 < parts.size() ? QStringLiteral(",") : QString());
    // The 1 stands for the space before the part, and the part already includes its comma. At
    // column 80 a part of 7 characters ends at 88 and stays; one of 8 would reach 89 and starts a
    // new line.
    if (column + 1 + part.size() > 88) {
      text += QStringLiteral("\n  ");
      column = 2;
    } else if (i > 0) {
      text += QLatin1Char(' ');
      ++column;
    }
    text += part;
    column += static_cast<int>(part.size());
  }
  // These two come from the category table, whose description is a different field from the one
  // that add's --description fills, so they are listed apart.
  const FieldDesc& category = CategoryRecord::table().field(QStringLiteral("Category"));
  const FieldDesc& description = CategoryRecord::table().field(QStringLiteral("Description"));
  return text + QStringLiteral(";\n  a category's NAME %1 and its --description %2.\n")
                    .arg(category.width)
                    .arg(description.width);
}

}  // namespace

// The help of each command is joined in table order with nothing put between, so each help text
// has to bring its own indent and line ends.
QString usageText(const QList<CommandDef>& commands) {
  QString commandLines;
  for (const auto& c : commands) commandLines += c.help;
  return QStringLiteral(
             "Usage: brenvolt-cli COMMAND [OPTIONS]\n"
             "\n"
             "Commands:\n") +
         commandLines +
         QStringLiteral(
             "\n"
             "Options:\n"
             "  --help, --version\n"
             "  --json                 one JSON object per line with every field under its name\n"
             "                         (list leaves the passwords out: --show-passwords)\n"
             "  --NAME=VALUE           the same as --NAME VALUE; the way to give a value that\n"
             "                         starts with -- (--NAME before another option is a\n"
             "                         missing value)\n"
             "  --                     the words after it are not options\n"
             "\n"
             "Values are UTF-8 text and fit their field; a longer value, or a tab, line feed or\n"
             "other control character in a one-line field, is refused and nothing is stored.\n"
             "The fields hold at most (characters):\n") +
         widthsText(commands) +
         QStringLiteral(
             "Listings without --json write a control character in a value as \\t, \\n, \\r\n"
             "or \\xHH. A read that fails (a damaged file) is an error: nothing is listed.\n"
             "A table file that a program left open without closing it (killed, crashed) is\n"
             "checked before it is used; a damaged file is named and the command stops.\n"
             "Locations filed under categories missing from URL_C.db get those categories\n"
             "made again, with a message, when the locations are opened.\n"
             "\n"
             "list, categories, fragments, query list and check only read: on a folder that\n"
             "holds no table file they say so and end with status 1, and make nothing in it.\n"
             "\n"
             "Exit status: 0 done; 1 refused (a value, a rule, a damaged or unreadable file);\n"
             "2 usage (unknown command or option, a missing value, a word too many or too few;\n"
             "the command's line of usage follows the message).\n"
             "\n"
             "The database is in $BRENVOLT_HOME, else $XDG_DATA_HOME/brenvolt, readable by its\n"
             "owner only; the data file's passphrase is $BRENVOLT_PASSPHRASE, else the one the\n"
             "desktop's keyring keeps for the folder (made with the file), else the build's\n"
             "default, which anyone who has the program has (passphrase set gives it one).\n");
}

// Also used by CliSession::usageError once a command is running. A null command is allowed and
// gives the program's general usage line.
int usageError(const CommandDef* command, QTextStream& err, const QString& text) {
  err << "brenvolt-cli: " << text << '\n'
      << "Usage: brenvolt-cli "
      << (command ? command->synopsis
                  : QStringLiteral("COMMAND [OPTIONS] (brenvolt-cli --help lists the commands)"))
      << Qt::endl;
  return 2;
}

namespace {

// Whether the command has the words and options it takes, and no others.
QString grammarError(const CommandDef& c, const CommandLine& line) {
  // A name of two words holds one space. For "category add A B", nameWords is 2 and words is 2; if
  // the command takes one word, the message names positional 3, which is "B".
  const int nameWords = static_cast<int>(c.name.count(QLatin1Char(' '))) + 1;
  const int words = static_cast<int>(line.positional.size()) - nameWords;
  if (words > c.words.size() && !c.moreWords)
    return QStringLiteral("%1: a word too many (%2)")
        .arg(c.name, line.positional.value(nameWords + c.words.size()));
  // Only the last words can be optional: with two words of which one is optional, one word passes
  // and none is refused.
  if (words < c.words.size() - c.optionalWords)
    return QStringLiteral("%1: a word is missing").arg(c.name);
  // The parser accepts --json on any line because it is a global flag, so a command without JSON
  // output has to refuse it here.
  if (line.flags.contains(QStringLiteral("json")) && !c.json)
    return QStringLiteral("%1 takes no --json").arg(c.name);
  return {};
}

}  // namespace

int runCli(const QList<CommandDef>& commands, const QByteArrayList& arguments, QTextStream& out,
           QTextStream& err, QIODevice& input) {
  if (arguments.isEmpty()) return usageError(nullptr, err, QStringLiteral("no command"));
  const CommandLine line = parseCommandLine(arguments, commands);
  // The command the line names, whose line of usage a usage error shows.
  const CommandDef* command = findCommand(commands, line.positional);
  // The lambda hides the function of the same name, hence the qualified call inside it.
  auto usageError = [&](const QString& text) { return bv::usageError(command, err, text); };
  // This comes first because the parser stops at such an argument and returns no words or flags;
  // the later checks would report a missing command instead. It counts as a refused value, so the
  // status is 1 and not 2.
  if (line.notUtf8) {
    StreamMessages(err).show(msg::notUtf8(QStringLiteral("Argument %1").arg(line.notUtf8)));
    return 1;
  }
  // Tested before the help flag: --help together with an unknown option is a usage error, not a
  // page of help.
  if (!line.usageError.isEmpty()) return usageError(line.usageError);
  if (line.flags.contains(QStringLiteral("help"))) {
    out << usageText(commands);
    return 0;
  }
  if (line.flags.contains(QStringLiteral("version"))) {
    out << "brenvolt-cli " << BRENVOLT_VERSION << '\n' << libraryVersionsText() << '\n';
    return 0;
  }
  if (!command) {
    // For "category" the second word is part of the name, so the message can say "unknown command
    // category foo". With no second word the trailing space is trimmed, and a line holding only
    // flags such as --json ends up as "no command".
    const QString name = line.positional.value(0) == QLatin1String("category")
                             ? QStringLiteral("category %1").arg(line.positional.value(1))
                             : line.positional.value(0);
    return usageError(name.trimmed().isEmpty()
                          ? QStringLiteral("no command")
                          : QStringLiteral("unknown command %1").arg(name.trimmed()));
  }
  if (const QString e = grammarError(*command, line); !e.isEmpty()) return usageError(e);
  // The session keeps references to the streams and to the parsed line, so these must outlive it.
  CliSession s(out, err, line, input);
  return s.run(*command);
}

}  // namespace bv
