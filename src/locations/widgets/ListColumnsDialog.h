#pragma once
// The column properties of the locations list: which columns show, in what
// order and how wide; applied to the list's heading, which keeps them.
#include "ui/ProcedureWindow.h"

class QHeaderView;
class QListWidget;
class QSpinBox;

namespace bv {

class ListColumnsDialog : public ProcedureWindow {
  Q_OBJECT
 public:
  ListColumnsDialog(WindowSession& session, QHeaderView* header, QWidget* parent = nullptr);

  QListWidget* columns() const { return columns_; }
  // Hides, shows, moves and sizes the heading's sections as the dialog says.
  void apply();

 private:
  void move(int by);
  QHeaderView* header_;
  QListWidget* columns_ = nullptr;
  QSpinBox* width_ = nullptr;
};

}  // namespace bv
