#include "cli/Cli.h"

#include <QJsonDocument>

#include "cli/CheckFiles.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/FieldValues.h"
#include "cli/RecordJson.h"
#include "cli/StreamMessages.h"
#include "data/CategoryRelations.h"
#include "data/Paths.h"
#include "data/StandardMessages.h"
#include "locations/SchemeKeyword.h"

namespace bv {
namespace {

// "URL 255, --category 50, ...": the widths as the tables declare them.
QString widthsText() {
  QStringList parts;
  for (const auto& c : commandSpecs()) {
    if (c.name != QLatin1String("add")) continue;
    parts << QStringLiteral("URL %1").arg(c.table().field(c.words.front()).width);
    for (const auto& [option, field] : c.options)
      if (!field.isEmpty())
        parts << QStringLiteral("--%1 %2").arg(option).arg(c.table().field(field).width);
  }
  QString text = QStringLiteral("  ");
  int column = 2;
  for (int i = 0; i < parts.size(); ++i) {
    const QString part = parts[i] + (i + 1 < parts.size() ? QStringLiteral(",") : QString());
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
  const FieldDesc& category = CategoryRecord::table().field(QStringLiteral("Category"));
  const FieldDesc& description = CategoryRecord::table().field(QStringLiteral("Description"));
  return text + QStringLiteral(";\n  a category's NAME %1 and its --description %2.\n")
                    .arg(category.width)
                    .arg(description.width);
}

QString usageText() {
  return QStringLiteral(
             "Usage: brenvolt-cli COMMAND [OPTIONS]\n"
             "\n"
             "Commands:\n"
             "  list [--order KEY] [--category NAME] [--json]\n"
             "                         the locations in a key order: Description (default), "
             "Location,\n"
             "                         Category, CategoryLocation, Rating or Keyword\n"
             "  categories [--json]    the categories\n"
             "  fragments [--json]     the HTML fragments of the categories\n"
             "  category add NAME [--description TEXT]\n"
             "  category rename OLD NEW\n"
             "  category delete NAME   (deletes its locations and fragments too)\n"
             "  add URL --category NAME [--description TEXT] [--rating N] [--keyword TEXT]\n"
             "          [--comments TEXT] [--site-info TEXT] [--user-name TEXT] [--password "
             "TEXT]\n"
             "          [--custom1 TEXT] [--custom2 TEXT] [--custom3 TEXT]\n"
             "                         --password - reads the password from the first line of\n"
             "                         standard input, so it does not show in the process list\n"
             "  delete URL             deletes the location with that address\n"
             "  check                  checks every table file for damage: one line per file\n"
             "                         (ok, damaged, not checked, no file), each damaged file\n"
             "                         also named on standard error\n"
             "\n"
             "Options:\n"
             "  --help, --version\n"
             "  --json                 one JSON object per line with every field under its name\n"
             "  --NAME=VALUE           the same as --NAME VALUE; the way to give a value that\n"
             "                         starts with -- (--NAME before another option is a\n"
             "                         missing value)\n"
             "  --                     the words after it are not options\n"
             "\n"
             "Values are UTF-8 text and fit their field; a longer value, or a tab, line feed or\n"
             "other control character in a one-line field, is refused and nothing is stored.\n"
             "The fields hold at most (characters):\n") +
         widthsText() +
         QStringLiteral(
             "Listings without --json write a control character in a value as \\t, \\n, \\r\n"
             "or \\xHH. A read that fails (a damaged file) is an error: nothing is listed.\n"
             "A table file that a program left open without closing it (killed, crashed) is\n"
             "checked before it is used; a damaged file is named and the command stops.\n"
             "Locations filed under categories missing from URL_C.db get those categories\n"
             "made again, with a message, when the locations are opened.\n"
             "\n"
             "Exit status: 0 done; 1 refused (a value, a rule, a damaged or unreadable file);\n"
             "2 usage (unknown command or option, a missing value, a word too many or too few).\n"
             "\n"
             "The database is in $BRENVOLT_HOME, else $XDG_DATA_HOME/brenvolt, readable by its\n"
             "owner only; the data file's passphrase is $BRENVOLT_PASSPHRASE, else the build's\n"
             "default, which anyone who has the program has.\n");
}

// A usage error: what is wrong, then the usage text, on standard error; status 2.
int usageError(QTextStream& err, const QString& text) {
  err << "brenvolt-cli: " << text << "\n\n" << usageText() << Qt::flush;
  return 2;
}

class Session {
 public:
  Session(QTextStream& out, QTextStream& err, const CommandLine& line, QIODevice& input)
      : out_(out),
        err_(err),
        line_(line),
        input_(input),
        messages_(err),
        storage_(StorageOptions{workingFolder(), ownerPassphrase(), 10000}) {}

  // Checks every value of the command against its field, then runs it.
  int run(const CommandSpec& c) {
    words_ = line_.positional.mid(c.name.count(QLatin1Char(' ')) + 1);
    options_ = line_.options;
    if (options_.value(QStringLiteral("password")) == QLatin1String("-") && !readPassword())
      return 1;
    for (int i = 0; i < c.words.size(); ++i)
      if (!fits(c.table().field(c.words[i]), words_[i])) return 1;
    for (const auto& [option, field] : c.options)
      if (!field.isEmpty() && options_.contains(option) &&
          !fits(c.table().field(field), options_.value(option)))
        return 1;
    const bool json = line_.flags.contains(QStringLiteral("json"));
    // Any read error, wherever it was met, makes the command fail.
    const int status = dispatch(c, json);
    return status == 0 && messages_.readErrors() > 0 ? 1 : status;
  }

 private:
  int dispatch(const CommandSpec& c, bool json) {
    if (c.name == QLatin1String("list")) return list(json);
    if (c.name == QLatin1String("categories")) return categories(json);
    if (c.name == QLatin1String("fragments")) return fragments(json);
    if (c.name == QLatin1String("category add")) return addCategory();
    if (c.name == QLatin1String("category rename")) return changeCategory(false);
    if (c.name == QLatin1String("category delete")) return changeCategory(true);
    if (c.name == QLatin1String("add")) return add();
    if (c.name == QLatin1String("delete")) return remove();
    return checkFiles(storage_, messages_, out_);
  }

  bool fits(const FieldDesc& field, const QString& value) {
    if (auto problem = fieldValueProblem(field, value)) {
      messages_.show(*problem);
      return false;
    }
    return true;
  }

  // --password -: the first line of standard input, without its line end.
  bool readPassword() {
    QByteArray bytes = input_.readLine();
    if (bytes.endsWith('\n')) bytes.chop(1);
    if (bytes.endsWith('\r')) bytes.chop(1);
    if (!isValidUtf8(bytes)) {
      messages_.show(msg::notUtf8(QStringLiteral("The password on standard input")));
      return false;
    }
    options_.insert(QStringLiteral("password"), QString::fromUtf8(bytes));
    return true;
  }

  template <class R>
  QString formatted(const R& record, bool json, const QStringList& columns) {
    const QJsonObject o = recordJson(record);
    if (json) return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
    QStringList cells;
    for (const auto& c : columns) {
      QJsonValue v = o.value(c);
      cells << terminalText(v.isString() ? v.toString() : QString::number(v.toInt()));
    }
    return cells.join(QLatin1Char('\t'));
  }

  // Every record read, or nothing and status 1 when the read failed part way
  // (it was shown as a read error): a short list would look like a complete one.
  template <class R>
  int print(bool readFailed, const std::vector<R>& records, bool json, const QStringList& columns,
            const std::function<bool(const R&)>& wanted = {}) {
    if (readFailed || messages_.readErrors() > 0) return 1;
    for (const auto& r : records)
      if (!wanted || wanted(r)) out_ << formatted(r, json, columns) << '\n';
    return 0;
  }

  int list(bool json) {
    QString order = options_.value(QStringLiteral("order"), QStringLiteral("Description"));
    if (!order.startsWith(QLatin1String("K_"), Qt::CaseInsensitive))
      order = QStringLiteral("K_") + order;
    bool known = false;
    for (const auto& k : LocationRecord::table().keys)
      known = known || k.name.compare(order, Qt::CaseInsensitive) == 0;
    if (!known)
      return usageError(
          QStringLiteral("unknown order %1").arg(options_.value(QStringLiteral("order"))));
    LocationsFile f(storage_, messages_);
    if (f.open() != kOpened) return 1;
    const bool oneCategory = options_.contains(QStringLiteral("category"));
    const QString category = options_.value(QStringLiteral("category"));
    const auto records = f.readAll(KeyRange{order});
    return print<LocationRecord>(
        f.readFailed(), records, json,
        {QStringLiteral("Description"), QStringLiteral("Location"), QStringLiteral("Category"),
         QStringLiteral("Rating"), QStringLiteral("Keyword")},
        [&](const LocationRecord& r) {
          return !oneCategory || equalsCaseBlind(r.Category, category);
        });
  }

  int categories(bool json) {
    CategoriesFile f(storage_, messages_);
    if (f.open() != kOpened) return 1;
    const auto records = f.readAll({QStringLiteral("K_Category")});
    return print<CategoryRecord>(f.readFailed(), records, json,
                                 {QStringLiteral("Category"), QStringLiteral("Description")});
  }

  int fragments(bool json) {
    CatHTMLFile f(storage_, messages_);
    if (f.open() != kOpened) return 1;
    const auto records = f.readAll({QStringLiteral("KeyCategoryHTML")});
    return print<CatHTMLRecord>(
        f.readFailed(), records, json,
        {QStringLiteral("Category"), QStringLiteral("TypeOfHTML"), QStringLiteral("HTMLtoAdd")});
  }

  int addCategory() {
    CategoryRecord c;
    c.Category = words_[0];
    c.Description = options_.value(QStringLiteral("description"));
    if (isBlank(c.Category)) return refuse(QStringLiteral("Category must be entered."));
    CategoryRelations rel(storage_, messages_);
    if (rel.open() != kOpened) return 1;
    return rel.categories().insert(c) ? 0 : 1;
  }

  int changeCategory(bool deleting) {
    CategoryRelations rel(storage_, messages_);
    if (!deleting && isBlank(words_[1])) return refuse(QStringLiteral("Category must be entered."));
    if (rel.open() != kOpened) return 1;
    CategoryRecord probe;
    probe.Category = words_[0];
    auto found = rel.categories().fetch(QStringLiteral("K_Category"), probe);
    if (rel.categories().readFailed()) return 1;
    if (!found) return refuse(QStringLiteral("No category named %1.").arg(probe.Category));
    if (deleting) return rel.remove(*found) ? 0 : 1;
    CategoryRecord changed = *found;
    changed.Category = words_[1];
    return rel.update(changed, *found) ? 0 : 1;
  }

  int add() {
    LocationRecord r;
    r.Location = words_[0];
    if (isBlank(r.Location)) return refuse(QStringLiteral("Location must be entered."));
    const auto& o = options_;
    r.Category = o.value(QStringLiteral("category"));
    r.Description = o.value(QStringLiteral("description"));
    r.Keyword = o.value(QStringLiteral("keyword"));
    r.Comments = o.value(QStringLiteral("comments"));
    r.SiteInfo = o.value(QStringLiteral("site-info"));
    r.UserName = o.value(QStringLiteral("user-name"));
    r.Password = o.value(QStringLiteral("password"));
    r.Custom1 = o.value(QStringLiteral("custom1"));
    r.Custom2 = o.value(QStringLiteral("custom2"));
    r.Custom3 = o.value(QStringLiteral("custom3"));
    if (o.contains(QStringLiteral("rating"))) {
      bool ok = false;
      r.Rating = o.value(QStringLiteral("rating")).toInt(&ok);
      if (!ok || r.Rating < 0 || r.Rating > 10)
        return refuse(QStringLiteral("Rating must be a number from 0 to 10."));
    }
    if (isBlank(r.Keyword)) r.Keyword = SchemeKeyword(r.Location);
    LocationsFile f(storage_, messages_);
    if (f.open() != kOpened) return 1;
    // Filed under the category as it is spelt in the category list.
    CategoriesFile categories(storage_, messages_);
    if (categories.open() != kOpened) return 1;
    CategoryRecord probe;
    probe.Category = r.Category;
    auto found = categories.fetch(QStringLiteral("K_Category"), probe);
    if (categories.readFailed()) return 1;
    if (found) r.Category = found->Category;
    return f.insert(r) ? 0 : 1;
  }

  int remove() {
    LocationsFile f(storage_, messages_);
    if (f.open() != kOpened) return 1;
    LocationRecord probe;
    probe.Location = words_[0];
    auto found = f.fetch(QStringLiteral("K_Location"), probe);
    if (f.readFailed()) return 1;
    if (!found) return refuse(QStringLiteral("No location %1.").arg(probe.Location));
    return f.remove(*found) ? 0 : 1;
  }

  int usageError(const QString& text) { return bv::usageError(err_, text); }
  int refuse(const QString& text) {
    err_ << text << Qt::endl;
    return 1;
  }

  QTextStream& out_;
  QTextStream& err_;
  const CommandLine& line_;
  QIODevice& input_;
  StreamMessages messages_;
  Storage storage_;
  QStringList words_;
  QHash<QString, QString> options_;
};

// Whether the command has the words and options it takes, and no others.
QString grammarError(const CommandSpec& c, const CommandLine& line) {
  const int nameWords = static_cast<int>(c.name.count(QLatin1Char(' '))) + 1;
  const int words = static_cast<int>(line.positional.size()) - nameWords;
  if (words > c.words.size())
    return QStringLiteral("%1: a word too many (%2); usage: %3")
        .arg(c.name, line.positional.value(nameWords + c.words.size()), c.synopsis);
  if (words < c.words.size())
    return QStringLiteral("%1: a word is missing; usage: %2").arg(c.name, c.synopsis);
  for (auto it = line.options.cbegin(); it != line.options.cend(); ++it) {
    bool takes = false;
    for (const auto& o : c.options) takes = takes || o.first == it.key();
    if (!takes)
      return QStringLiteral("%1 takes no --%2; usage: %3").arg(c.name, it.key(), c.synopsis);
  }
  if (line.flags.contains(QStringLiteral("json")) && !c.json)
    return QStringLiteral("%1 takes no --json; usage: %2").arg(c.name, c.synopsis);
  return {};
}

}  // namespace

int runCli(const QByteArrayList& arguments, QTextStream& out, QTextStream& err, QIODevice& input) {
  if (arguments.isEmpty()) return usageError(err, QStringLiteral("no command"));
  const CommandLine line = parseCommandLine(arguments);
  if (line.notUtf8) {
    StreamMessages(err).show(msg::notUtf8(QStringLiteral("Argument %1").arg(line.notUtf8)));
    return 1;
  }
  if (!line.usageError.isEmpty()) return usageError(err, line.usageError);
  if (line.flags.contains(QStringLiteral("help"))) {
    out << usageText();
    return 0;
  }
  if (line.flags.contains(QStringLiteral("version"))) {
    out << "brenvolt-cli " << BRENVOLT_VERSION << '\n';
    return 0;
  }
  const CommandSpec* command = findCommand(line.positional);
  if (!command) {
    const QString name = line.positional.value(0) == QLatin1String("category")
                             ? QStringLiteral("category %1").arg(line.positional.value(1))
                             : line.positional.value(0);
    return usageError(err, name.trimmed().isEmpty()
                               ? QStringLiteral("no command")
                               : QStringLiteral("unknown command %1").arg(name.trimmed()));
  }
  if (const QString e = grammarError(*command, line); !e.isEmpty()) return usageError(err, e);
  Session s(out, err, line, input);
  return s.run(*command);
}

}  // namespace bv
