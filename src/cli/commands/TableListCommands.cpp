// brenvolt-cli categories and fragments: the small tables, in key order. A table without its
// file lists nothing, and no file is made for it.
#include "cli/CliSession.h"
#include "cli/commands/Commands.h"
#include "data/FileManager.h"

namespace bv {

int listCategories(CliSession& s) {
  if (!s.holdsData()) return s.noData(QStringLiteral("list"));
  if (!s.hasFile(CategoryRecord::table())) return 0;
  CategoriesFile f(s.storage(), s.messages());
  if (f.open() != kOpened) return 1;
  const auto records = f.readAll({QStringLiteral("K_Category")});
  return s.print<CategoryRecord>(f.readFailed(), records,
                                 {QStringLiteral("Category"), QStringLiteral("Description")});
}

int listFragments(CliSession& s) {
  if (!s.holdsData()) return s.noData(QStringLiteral("list"));
  if (!s.hasFile(CatHTMLRecord::table())) return 0;
  CatHTMLFile f(s.storage(), s.messages());
  if (f.open() != kOpened) return 1;
  const auto records = f.readAll({QStringLiteral("KeyCategoryHTML")});
  return s.print<CatHTMLRecord>(
      f.readFailed(), records,
      {QStringLiteral("Category"), QStringLiteral("TypeOfHTML"), QStringLiteral("HTMLtoAdd")});
}

}  // namespace bv
