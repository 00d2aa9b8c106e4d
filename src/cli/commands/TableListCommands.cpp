// brenvolt-cli categories, fragments and query list: the small tables, in key order. A table
// without its file lists nothing, and no file is made for it.
#include "cli/CliSession.h"
#include "cli/commands/Commands.h"
#include "data/FileManager.h"

namespace bv {
namespace {

template <class R>
int listTable(CliSession& s, const QString& key, const QStringList& columns) {
  if (!s.holdsData()) return s.noData(QStringLiteral("list"));
  if (!s.hasFile(R::table())) return 0;
  FileManager<R> f(s.storage(), s.messages());
  if (f.open() != kOpened) return 1;
  const auto records = f.readAll({key});
  return s.print<R>(f.readFailed(), records, columns);
}

}  // namespace

int listCategories(CliSession& s) {
  return listTable<CategoryRecord>(s, QStringLiteral("K_Category"),
                                   {QStringLiteral("Category"), QStringLiteral("Description")});
}

int listFragments(CliSession& s) {
  return listTable<CatHTMLRecord>(
      s, QStringLiteral("KeyCategoryHTML"),
      {QStringLiteral("Category"), QStringLiteral("TypeOfHTML"), QStringLiteral("HTMLtoAdd")});
}

int listSavedQueries(CliSession& s) {
  return listTable<SavedQueryRecord>(s, QStringLiteral("K_Description"),
                                     {QStringLiteral("Description"), QStringLiteral("Expression")});
}

}  // namespace bv
