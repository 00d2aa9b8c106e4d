#pragma once
#include <optional>

#include "data/FileManager.h"
#include "data/Program.h"
#include "ui/ProcedureWindow.h"
#include "ui/Request.h"

class QTableView;

namespace bv {

template <class R>
class RecordTableModel;

// "Select Category": picks one category from the list of all categories,
// the special ones included. Run with the request select-a-record it answers
// completed with selected() holding the choice, or cancelled. The list opens
// on the category named startAt, or on the next one in key order. Run with
// any other request it is a single instance.
class CategoryPicker : public ProcedureWindow {
  Q_OBJECT
 public:
  CategoryPicker(WindowSession& session, Request request, const QString& startAt = {},
                 QWidget* parent = nullptr);
  ~CategoryPicker() override;

  std::optional<CategoryRecord> selected() const { return selected_; }
  QTableView* list() const { return list_; }

  // Runs the list modally and gives its response.
  Response run();
  int exec() override;
  void done(int result) override;

 private:
  void choose();

  CategoriesFile categories_;
  Request request_;
  Response response_ = Response::None;
  RecordTableModel<CategoryRecord>* model_ = nullptr;
  QTableView* list_ = nullptr;
  std::optional<CategoryRecord> selected_;
};

}  // namespace bv
