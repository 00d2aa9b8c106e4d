#pragma once
#include "data/CategoryRelations.h"
#include "ui/RecordForm.h"
#include "ui/RecordTableModel.h"

class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTableView;

namespace bv {

// "Update the Categories File": the category form, with the category's HTML
// fragments and its locations on their own tabs. For a change or a delete
// `category` is the stored category. A changed name moves the category's
// fragments and locations along; a delete takes them with it.
class CategoryForm : public RecordForm {
  Q_OBJECT
 public:
  CategoryForm(WindowSession& session, Request request, const CategoryRecord& category = {},
               QWidget* parent = nullptr);
  ~CategoryForm() override;

  // The category as saved (or as loaded, before a save).
  const CategoryRecord& category() const { return category_; }
  QTabWidget* sheet() const { return sheet_; }
  QTableView* fragmentList() const { return fragmentList_; }
  QTableView* locationList() const { return locationList_; }

 protected:
  bool save() override;
  bool hasChanges() override;
  bool deleteRecord() override;
  QWidget* firstControl() override;

 private:
  CategoryRecord fromControls() const;
  // The name the tabs show the fragments and locations of: the name as typed.
  QString currentName() const;
  void refreshTabs();
  void fragmentCommand(Request request);
  void locationCommand(Request request);

  CategoryRelations relations_;
  CategoryRecord category_;
  CategoryRecord asRead_;
  CategoryRecord shown_;
  QLineEdit* name_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
  QTabWidget* sheet_ = nullptr;
  RecordTableModel<CatHTMLRecord>* fragments_ = nullptr;
  RecordTableModel<LocationRecord>* locations_ = nullptr;
  QTableView* fragmentList_ = nullptr;
  QTableView* locationList_ = nullptr;
};

}  // namespace bv
