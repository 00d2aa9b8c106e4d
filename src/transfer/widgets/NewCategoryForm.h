#pragma once
// "Category Will Be Added": the category form the category question opens to
// add a category. It writes through the import's own Categories file, so the
// category is part of the import's batch.
#include "data/FileManager.h"
#include "ui/RecordForm.h"

class QLineEdit;
class QPlainTextEdit;

namespace bv {

class NewCategoryForm : public RecordForm {
  Q_OBJECT
 public:
  NewCategoryForm(WindowSession& session, CategoriesFile& categories, QWidget* parent = nullptr);
  const CategoryRecord& category() const { return category_; }
  QLineEdit* nameEntry() const { return name_; }
  QPlainTextEdit* descriptionBox() const { return description_; }

 protected:
  bool save() override;
  bool hasChanges() override;
  bool deleteRecord() override { return false; }
  QWidget* firstControl() override;

 private:
  CategoriesFile& categories_;
  CategoryRecord category_;
  QLineEdit* name_;
  QPlainTextEdit* description_;
};

}  // namespace bv
