// Finding a category by name and adding it when missing.
#include "locations/EnsureCategory.h"

#include "data/Text.h"

namespace bv {

QString ensureCategory(CategoriesFile& categories, const QString& name, const QString& description,
                       bool* added) {
  if (added) *added = false;
  if (isBlank(name)) return {};  // an empty category is refused by the category check anyway
  CategoryRecord probe;
  probe.Category = name;
  auto found = categories.fetch(QStringLiteral("K_Category"), probe);
  if (categories.readFailed()) return {};
  if (found) return found->Category;
  CategoryRecord record = probe;
  record.Description = description;
  if (categories.tryInsert(record)) {
    if (added) *added = true;
    return record.Category;
  }
  // Another program may have added it in the meantime.
  found = categories.fetch(QStringLiteral("K_Category"), probe);
  return found ? found->Category : QString();
}

}  // namespace bv
