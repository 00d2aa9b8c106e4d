#pragma once
// The query dialog ("Query Wizard"): conditions in rows of field, operator
// and value, each joined to the one before by AND or OR, or the expression
// typed by hand ("&Manual"). "&Finish" checks the expression and closes with
// it; "Cancel" leaves the query as it was.
#include <QString>
#include <vector>

#include "query/QueryRows.h"
#include "ui/ProcedureWindow.h"
#include "ui/QueryAsker.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace bv {

class QueryDialog : public ProcedureWindow {
  Q_OBJECT
 public:
  // A current expression opens in the manual entry.
  QueryDialog(WindowSession& session, const QString& current, QWidget* parent = nullptr);
  ~QueryDialog() override;

  // Runs the dialog modally: the expression and whether the user confirmed it.
  static QueryAnswer ask(WindowSession& session, QWidget* parent, const QString& current);

  // The expression the dialog holds now: the typed one in manual entry, else the rows'.
  QString expression() const;
  int rowCount() const { return static_cast<int>(rows_.size()); }
  std::vector<QueryRow> rows() const;
  bool manual() const;

  // "&AND" and "O&R": a new row joined to the last by AND or OR.
  void addRow(bool orJoin);
  // "&Delete": the row that has the focus, else the last one.
  void deleteRow();
  // "&Manual" on or off; turning it on starts the typed text from the rows.
  void setManual(bool on);
  // "&Finish": closes with the expression when it compiles, else says what is wrong.
  void finish();

 private:
  struct Row {
    QLabel* join;
    QComboBox* field;
    QComboBox* op;
    QLineEdit* value;
    QComboBox* choice;  // the values of a choice field, in place of the value
    bool orJoin;
  };
  void fieldChanged(Row& row);
  void layoutRows();
  void updateExpression();

  QWidget* rowsBox_ = nullptr;
  QGridLayout* grid_ = nullptr;
  std::vector<Row> rows_;
  QLineEdit* current_ = nullptr;  // the rows' expression, shown as it grows
  QLineEdit* typed_ = nullptr;    // the manual entry
  QPushButton* manual_ = nullptr;
  QPushButton* andButton_ = nullptr;
  QPushButton* orButton_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
};

}  // namespace bv
