#pragma once
#include <optional>

#include "data/FileManager.h"
#include "data/Program.h"
#include "ui/ProcedureWindow.h"

class QTableView;

namespace bv {

template <class R>
class RecordTableModel;

// "Select Category": picks one category from the list of all categories,
// the special ones included. Opened with the request select-a-record it
// answers completed with selected() holding the choice, or cancelled. The
// list opens on the category named startAt, or on the next one in key order.
// Opened with any other request it is a single instance.
class CategoryPicker : public ProcedureWindow {
  Q_OBJECT
 public:
  explicit CategoryPicker(Program& program, const QString& startAt = {}, QWidget* parent = nullptr);
  ~CategoryPicker() override;

  std::optional<CategoryRecord> selected() const { return selected_; }
  QTableView* list() const { return list_; }

  int exec() override;
  void done(int result) override;

 private:
  void choose();

  CategoriesFile categories_;
  Request request_;
  RecordTableModel<CategoryRecord>* model_ = nullptr;
  QTableView* list_ = nullptr;
  std::optional<CategoryRecord> selected_;
};

}  // namespace bv
