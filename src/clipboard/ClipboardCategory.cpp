// Adding a missing category for the clipboard monitor.
#include "clipboard/ClipboardCategory.h"

namespace bv {

QString ensureClipboardCategory(CategoriesFile& categories, const QString& category) {
  CategoryRecord probe;
  probe.Category = category;
  auto found = categories.fetch(QStringLiteral("K_Category"), probe);
  if (categories.readFailed()) return {};
  if (found) return found->Category;
  CategoryRecord added = probe;
  if (categories.tryInsert(added)) return added.Category;
  // Another program may have added it in the meantime.
  found = categories.fetch(QStringLiteral("K_Category"), probe);
  return found ? found->Category : QString();
}

}  // namespace bv
