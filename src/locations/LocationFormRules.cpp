/*
 * Works out what the location form fills in, lists and asks, keeping no state between calls.
 * Categories are read through their file, then filtered and reordered in memory. The shortcut
 * question is built without checking the file again, so offersShortcutRemoval belongs before it.
 */
#include "locations/LocationFormRules.h"

#include <QFileInfo>
#include <algorithm>

#include "data/RecordFields.h"
#include "locations/SchemeKeyword.h"

namespace bv {

void fillKeywordFromScheme(LocationRecord& record, bool inserting) {
  if (!inserting || !isBlank(record.Keyword)) return;
  record.Keyword = schemeKeyword(record.Location);
}

std::vector<CategoryRecord> fileableCategories(std::vector<CategoryRecord> categories) {
  std::erase_if(categories, [](const CategoryRecord& c) { return isSpecialCategory(c.Category); });
  // The record position is the order of storing.
  std::stable_sort(
      categories.begin(), categories.end(),
      [](const CategoryRecord& a, const CategoryRecord& b) { return a.position < b.position; });
  return categories;
}

std::vector<CategoryRecord> fileableCategories(CategoriesFile& categories) {
  // The key only drives the reading: the other overload sorts by position afterwards, so the key's
  // order does not reach the result.
  return fileableCategories(categories.readAll(KeyRange{QStringLiteral("K_Category")}));
}

std::optional<CategoryRecord> selectionStart(CategoriesFile& categories, const QString& name) {
  CategoryRecord probe;
  probe.Category = fieldText(name, fieldWidth<CategoryRecord>("Category"));
  return categories.locate(QStringLiteral("K_Category"), probe);
}

bool offersShortcutRemoval(const QString& originalFilename) {
  const QString file = clip(originalFilename);
  // The text may stand anywhere in the name, so "a.url.bak" qualifies as well; isFile is false for
  // a folder or a missing path.
  return file.toUpper().contains(QLatin1String(".URL")) && QFileInfo(file).isFile();
}

Message removeLinkQuestion(const QString& file) {
  Message m;
  m.title = QStringLiteral("Remove Link");
  m.text = QStringLiteral("Delete original MSIE shortcut?\n\n") + clip(file);
  m.icon = MessageIcon::Question;
  m.buttons = {Button::Yes, Button::No};
  m.defaultButton = Button::Yes;
  m.kind = MessageKind::Question;
  return m;
}

}  // namespace bv
