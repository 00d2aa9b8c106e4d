#pragma once
#include "data/FileManager.h"
#include "ui/RecordTableModel.h"

class QTabWidget;
class QTableView;

namespace bv {

using CategoryListModel = RecordTableModel<CategoryRecord>;

// The categories in key order with the columns "Category" and "Description".
CategoryListModel* makeCategoryListModel(CategoriesFile& categories, QObject* parent);

// The list of the model as the category browser and the picker show it: the one tab
// "Category" of `sheet` (highlighted), the name's column `categoryWidth` wide, and the
// single-key locator on the names.
QTableView* makeCategoryList(CategoryListModel* model, int categoryWidth, QTabWidget* sheet);

// The row of the category at or next after the name in key order; the last
// row past the end, -1 for an empty list.
int rowAtOrAfter(const CategoryListModel& model, CategoriesFile& categories, const QString& name);

}  // namespace bv
