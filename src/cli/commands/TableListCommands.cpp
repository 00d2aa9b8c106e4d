// brenvolt-cli categories and fragments: the small tables, in key order.
#include "cli/CliSession.h"
#include "cli/commands/Commands.h"
#include "data/FileManager.h"

namespace bv {

int listCategories(CliSession& s) {
  CategoriesFile f(s.storage(), s.messages());
  if (f.open() != kOpened) return 1;
  const auto records = f.readAll({QStringLiteral("K_Category")});
  return s.print<CategoryRecord>(f.readFailed(), records,
                                 {QStringLiteral("Category"), QStringLiteral("Description")});
}

int listFragments(CliSession& s) {
  CatHTMLFile f(s.storage(), s.messages());
  if (f.open() != kOpened) return 1;
  const auto records = f.readAll({QStringLiteral("KeyCategoryHTML")});
  return s.print<CatHTMLRecord>(
      f.readFailed(), records,
      {QStringLiteral("Category"), QStringLiteral("TypeOfHTML"), QStringLiteral("HTMLtoAdd")});
}

}  // namespace bv
