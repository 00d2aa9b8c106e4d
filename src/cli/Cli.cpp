#include "cli/Cli.h"

#include <QJsonDocument>

#include "cli/RecordJson.h"
#include "cli/StreamMessages.h"
#include "cli/ValidateCommand.h"
#include "data/CategoryRelations.h"
#include "data/Paths.h"
#include "locations/SchemeKeyword.h"

namespace bv {
namespace {

const char* kUsage =
    "Usage: brenvolt-cli COMMAND [OPTIONS]\n"
    "\n"
    "Commands:\n"
    "  list [--order KEY] [--category NAME] [--json]\n"
    "                         the locations in a key order: Description (default), Location,\n"
    "                         Category, CategoryLocation, Rating or Keyword\n"
    "  categories [--json]    the categories\n"
    "  fragments [--json]     the HTML fragments of the categories\n"
    "  category add NAME [--description TEXT]\n"
    "  category rename OLD NEW\n"
    "  category delete NAME   (deletes its locations and fragments too)\n"
    "  add URL --category NAME [--description TEXT] [--rating N] [--keyword TEXT]\n"
    "          [--comments TEXT] [--site-info TEXT] [--user-name TEXT] [--password TEXT]\n"
    "          [--custom1 TEXT] [--custom2 TEXT] [--custom3 TEXT]\n"
    "  delete URL             deletes the location with that address\n"
    "  validate [--concurrency N] [--per-host N] [--timeout S] [--json]\n"
    "                         tests every http and https location and records the results;\n"
    "                         exit status 0 all passed, 3 some failed, 1 not done\n"
    "\n"
    "Options:\n"
    "  --help, --version\n"
    "  --json                 one JSON object per line with every field under its name\n"
    "\n"
    "The database is in $BRENVOLT_HOME, else $XDG_DATA_HOME/brenvolt; the data file's\n"
    "passphrase is $BRENVOLT_PASSPHRASE, else the build's default.\n";

// Positional words and --name value options of one command line.
struct Words {
  QStringList positional;
  QHash<QString, QString> options;
  bool json = false;
  QString error;
};

Words parse(const QStringList& args) {
  Words w;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--json")) {
      w.json = true;
    } else if (a.startsWith(QLatin1String("--"))) {
      if (i + 1 >= args.size()) {
        w.error = QStringLiteral("%1 needs a value").arg(a);
        return w;
      }
      w.options.insert(a.mid(2), args[++i]);
    } else {
      w.positional << a;
    }
  }
  return w;
}

class Session {
 public:
  Session(QTextStream& out, QTextStream& err)
      : out_(out),
        err_(err),
        messages_(err),
        storage_(StorageOptions{workingFolder(), ownerPassphrase(), 10000}) {}

  template <class R>
  void print(const R& record, bool json, const QStringList& columns) {
    const QJsonObject o = recordJson(record);
    if (json) {
      out_ << QJsonDocument(o).toJson(QJsonDocument::Compact) << '\n';
      return;
    }
    QStringList cells;
    for (const auto& c : columns) {
      QJsonValue v = o.value(c);
      cells << (v.isString() ? v.toString() : QString::number(v.toInt()));
    }
    out_ << cells.join(QLatin1Char('\t')) << '\n';
  }

  int list(const Words& w) {
    LocationsFile f(storage_, messages_);
    if (f.open() != kOpened) return 1;
    QString order = w.options.value(QStringLiteral("order"), QStringLiteral("Description"));
    if (!order.startsWith(QLatin1String("K_"), Qt::CaseInsensitive))
      order = QStringLiteral("K_") + order;
    bool known = false;
    for (const auto& k : LocationRecord::table().keys)
      known = known || k.name.compare(order, Qt::CaseInsensitive) == 0;
    if (!known)
      return usageError(
          QStringLiteral("unknown order %1").arg(w.options.value(QStringLiteral("order"))));
    const bool oneCategory = w.options.contains(QStringLiteral("category"));
    const QString category = w.options.value(QStringLiteral("category"));
    for (const auto& r : f.readAll(KeyRange{order}))
      if (!oneCategory || equalsCaseBlind(r.Category, category)) printLocation(r, w.json);
    return 0;
  }

  void printLocation(const LocationRecord& r, bool json) {
    print(r, json,
          {QStringLiteral("Description"), QStringLiteral("Location"), QStringLiteral("Category"),
           QStringLiteral("Rating"), QStringLiteral("Keyword")});
  }

  int categories(const Words& w) {
    CategoriesFile f(storage_, messages_);
    if (f.open() != kOpened) return 1;
    for (const auto& r : f.readAll({QStringLiteral("K_Category")}))
      print(r, w.json, {QStringLiteral("Category"), QStringLiteral("Description")});
    return 0;
  }

  int fragments(const Words& w) {
    CatHTMLFile f(storage_, messages_);
    if (f.open() != kOpened) return 1;
    for (const auto& r : f.readAll({QStringLiteral("KeyCategoryHTML")}))
      print(
          r, w.json,
          {QStringLiteral("Category"), QStringLiteral("TypeOfHTML"), QStringLiteral("HTMLtoAdd")});
    return 0;
  }

  int category(const Words& w) {
    const QString verb = w.positional.value(1);
    CategoryRelations rel(storage_, messages_);
    if (rel.open() != kOpened) return 1;
    if (verb == QLatin1String("add") && w.positional.size() == 3) {
      CategoryRecord c;
      c.Category = w.positional[2];
      c.Description = w.options.value(QStringLiteral("description"));
      if (isBlank(c.Category)) return refuse(QStringLiteral("Category must be entered."));
      return rel.categories().insert(c) ? 0 : 1;
    }
    if ((verb == QLatin1String("rename") && w.positional.size() == 4) ||
        (verb == QLatin1String("delete") && w.positional.size() == 3)) {
      CategoryRecord probe;
      probe.Category = w.positional[2];
      auto found = rel.categories().fetch(QStringLiteral("K_Category"), probe);
      if (!found) return refuse(QStringLiteral("No category named %1.").arg(probe.Category));
      if (verb == QLatin1String("delete")) return rel.remove(*found) ? 0 : 1;
      CategoryRecord changed = *found;
      changed.Category = w.positional[3];
      if (isBlank(changed.Category)) return refuse(QStringLiteral("Category must be entered."));
      return rel.update(changed, *found) ? 0 : 1;
    }
    return usageError(QStringLiteral("category add NAME | rename OLD NEW | delete NAME"));
  }

  int add(const Words& w) {
    if (w.positional.size() != 2) return usageError(QStringLiteral("add URL --category NAME"));
    LocationsFile f(storage_, messages_);
    if (f.open() != kOpened) return 1;
    LocationRecord r;
    r.Location = w.positional[1];
    if (isBlank(r.Location)) return refuse(QStringLiteral("Location must be entered."));
    const auto& o = w.options;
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
    // Filed under the category as it is spelt in the category list.
    CategoriesFile categories(storage_, messages_);
    categories.open();
    CategoryRecord probe;
    probe.Category = r.Category;
    if (auto found = categories.fetch(QStringLiteral("K_Category"), probe))
      r.Category = found->Category;
    return f.insert(r) ? 0 : 1;
  }

  int remove(const Words& w) {
    if (w.positional.size() != 2) return usageError(QStringLiteral("delete URL"));
    LocationsFile f(storage_, messages_);
    if (f.open() != kOpened) return 1;
    LocationRecord probe;
    probe.Location = w.positional[1];
    auto found = f.fetch(QStringLiteral("K_Location"), probe);
    if (!found) return refuse(QStringLiteral("No location %1.").arg(probe.Location));
    return f.remove(*found) ? 0 : 1;
  }

  int usageError(const QString& text) {
    err_ << "brenvolt-cli: " << text << "\n"
         << "Try 'brenvolt-cli --help'." << Qt::endl;
    return 2;
  }
  int refuse(const QString& text) {
    err_ << text << Qt::endl;
    return 1;
  }

 private:
  QTextStream& out_;
  QTextStream& err_;
  StreamMessages messages_;
  Storage storage_;
};

}  // namespace

int runCli(const QStringList& arguments, QTextStream& out, QTextStream& err) {
  const Words w = parse(arguments);
  const QString command = w.positional.value(0);
  if (arguments.contains(QStringLiteral("--help")) || arguments.isEmpty()) {
    out << kUsage;
    return arguments.isEmpty() ? 2 : 0;
  }
  if (arguments.contains(QStringLiteral("--version"))) {
    out << "brenvolt-cli " << BRENVOLT_VERSION << '\n';
    return 0;
  }
  if (command == QLatin1String("validate")) return runValidate(arguments, out, err);
  Session s(out, err);
  if (!w.error.isEmpty()) return s.usageError(w.error);
  if (command == QLatin1String("list")) return s.list(w);
  if (command == QLatin1String("categories")) return s.categories(w);
  if (command == QLatin1String("fragments")) return s.fragments(w);
  if (command == QLatin1String("category")) return s.category(w);
  if (command == QLatin1String("add")) return s.add(w);
  if (command == QLatin1String("delete")) return s.remove(w);
  return s.usageError(QStringLiteral("unknown command %1").arg(command));
}

}  // namespace bv
