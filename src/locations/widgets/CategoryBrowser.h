#pragma once
#include "data/FileManager.h"
#include "data/Program.h"
#include "ui/ProcedureWindow.h"
#include "ui/Request.h"

class QTableView;

namespace bv {

template <class R>
class RecordTableModel;

// "Browse Categories": the list of all categories with "&New", "&Edit" and
// "&Delete" through the category form, and the locations of the highlighted
// category. Opened from the frame as a single instance.
class CategoryBrowser : public ProcedureWindow {
  Q_OBJECT
 public:
  explicit CategoryBrowser(WindowSession& session, QWidget* parent = nullptr);
  ~CategoryBrowser() override;

  QTableView* list() const { return list_; }
  // Reads the list again, highlighting the category at that position, or
  // the one highlighted before.
  void refresh(qint64 highlightPosition = 0);

 private:
  void command(Request request);
  void showLocations();

  CategoriesFile categories_;
  RecordTableModel<CategoryRecord>* model_ = nullptr;
  QTableView* list_ = nullptr;
};

}  // namespace bv
