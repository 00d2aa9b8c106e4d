/*
 * Makes the loaded category model and the list view on it, and finds the row for a name. The
 * model's reader keeps a reference to the file object, which must therefore outlive every reload.
 */
#include "locations/widgets/CategoryList.h"

#include <QTableView>

#include "locations/LocationFormRules.h"
#include "ui/ListViews.h"

namespace bv {

CategoryListModel* makeCategoryListModel(CategoriesFile& categories, QObject* parent) {
  auto* model = new CategoryListModel(
      {{QStringLiteral("Category"), [](const CategoryRecord& c) { return c.Category; }},
       {QStringLiteral("Description"),
        [](const CategoryRecord& c) { return memoColumn(c.Description, 255); }}},
      [&categories] { return categories.readAll(KeyRange{QStringLiteral("K_Category")}); }, parent);
  // The first read happens here, so the caller must have opened the file.
  model->reload();
  return model;
}

QTableView* makeCategoryList(CategoryListModel* model, int categoryWidth, QTabWidget* sheet) {
  QTableView* list =
      makeSheetList(model, {categoryWidth, 1020}, sheet, QStringLiteral("Category"), 0);
  list->setObjectName(QStringLiteral("CategoryList"));
  return list;
}

int rowAtOrAfter(const CategoryListModel& model, CategoriesFile& categories, const QString& name) {
  // Past the last name the list stands on its last row.
  const auto start = selectionStart(categories, name);
  // With three rows, a name past the end gives row 2.
  return start ? model.rowOf(start->position) : model.rowCount() - 1;
}

}  // namespace bv
