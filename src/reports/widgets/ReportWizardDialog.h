#pragma once
// The report wizard's dialog ("Report Wizard"): on its first page the fields of
// the report field list, sorted by label, of which the user picks those to
// print (they print in the order picked); on its second the six sort orders.
// "&Finish" closes with the choice, "Cancel" without one.
#include <optional>
#include <vector>

#include "reports/ReportWizardDesign.h"
#include "ui/ProcedureWindow.h"

class QListWidget;
class QPushButton;
class QStackedWidget;

namespace bv {

struct ReportDesign {
  std::vector<ReportField> fields;  // in the order picked
  ReportOrder order;
};

class ReportWizardDialog : public ProcedureWindow {
  Q_OBJECT
 public:
  explicit ReportWizardDialog(WindowSession& session, QWidget* parent = nullptr);

  // Shows the dialog modally: the fields and the order, or nothing when cancelled.
  static std::optional<ReportDesign> ask(WindowSession& session, QWidget* parent);

  QListWidget* availableList() const { return available_; }
  QListWidget* chosenList() const { return chosen_; }
  QListWidget* orderList() const { return orders_; }
  int page() const;

  // The commands of the buttons (and of the tests).
  void add();     // the highlighted available field goes to the end of the chosen ones
  void remove();  // the highlighted chosen field goes back
  void pick(const QString& label);  // highlights and adds a field by its label
  void setOrder(const QString& name);
  void next();
  void back();
  void finish();
  ReportDesign design() const;

 private:
  void update();

  QStackedWidget* pages_;
  QListWidget* available_;
  QListWidget* chosen_;
  QListWidget* orders_;
  QPushButton* back_;
  QPushButton* next_;
  QPushButton* finish_;
  QPushButton* addButton_;
  QPushButton* removeButton_;
};

}  // namespace bv
