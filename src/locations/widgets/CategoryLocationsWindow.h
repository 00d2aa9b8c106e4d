#pragma once
#include "data/FileManager.h"
#include "data/Program.h"
#include "ui/ProcedureWindow.h"
#include "ui/RecordTableModel.h"
#include "ui/Request.h"

class QTableView;

namespace bv {

// "Browse Location by Category": the locations of one category, with
// "&New", "&Edit" and "&Delete" through the location form. A single
// instance: exec() returns at once when one is open already.
class CategoryLocationsWindow : public ProcedureWindow {
  Q_OBJECT
 public:
  CategoryLocationsWindow(WindowSession& session, const CategoryRecord& category,
                          QWidget* parent = nullptr);
  ~CategoryLocationsWindow() override;

  QTableView* list() const { return list_; }
  // Reads the category's locations again, keeping the highlighted one.
  void refresh(qint64 highlightPosition = 0);

  int exec() override;

 private:
  void command(Request request);

  LocationsFile locations_;
  CategoriesFile categories_;
  CategoryRecord category_;
  RecordTableModel<LocationRecord>* model_ = nullptr;
  QTableView* list_ = nullptr;
};

}  // namespace bv
