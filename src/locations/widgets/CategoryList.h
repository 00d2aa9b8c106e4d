#pragma once
#include "data/FileManager.h"
#include "ui/RecordTableModel.h"

namespace bv {

using CategoryListModel = RecordTableModel<CategoryRecord>;

// The categories in key order with the columns "Category" and "Description".
CategoryListModel* makeCategoryListModel(CategoriesFile& categories, QObject* parent);

// The row of the category at or next after the name in key order; the last
// row past the end, -1 for an empty list.
int rowAtOrAfter(const CategoryListModel& model, CategoriesFile& categories, const QString& name);

}  // namespace bv
