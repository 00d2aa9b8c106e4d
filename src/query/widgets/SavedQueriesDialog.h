#pragma once
// The saved queries ("Queries"): the window the browser's "&Query" opens. It
// lists "All Records", "Custom Query..." and the saved queries by description.
// "&Select" runs the highlighted one ("Custom Query..." opens the query dialog
// for a query of this run, which may then be saved); "&New" and "&Change" open
// the query dialog and then name the query in the description form; "&Delete"
// removes one. A saved query whose text no longer compiles is named, not run.
#include <QString>
#include <optional>
#include <vector>

#include "data/FileManager.h"
#include "ui/ProcedureWindow.h"
#include "ui/QueryAsker.h"
#include "ui/Request.h"

class QPushButton;
class QTreeWidget;

namespace bv {

class SavedQueriesDialog : public ProcedureWindow {
  Q_OBJECT
 public:
  // `current` is the query applied now; the saved query that holds it is highlighted.
  SavedQueriesDialog(WindowSession& session, const QString& current, QWidget* parent = nullptr);
  ~SavedQueriesDialog() override;

  // Runs the window modally: the chosen expression ("All Records" is the blank one) and
  // whether the user chose one. This is the QueryAsker the frame gives the windows.
  static QueryAnswer ask(WindowSession& session, QWidget* parent, const QString& current);

  QTreeWidget* list() const { return list_; }
  QString expression() const { return chosen_; }

  void select();       // "&Select"
  void addQuery();     // "&New"
  void changeQuery();  // "&Change"
  void deleteQuery();  // "&Delete"

 private:
  enum Row { AllRecords, CustomQuery, FirstSaved };
  void reload(const QString& highlight);
  std::optional<SavedQueryRecord> highlightedQuery() const;
  // The query dialog over the stored query's text, then the description form, until the user
  // saves it or cancels the query dialog; the query as saved.
  std::optional<SavedQueryRecord> editAndSave(Request request, const SavedQueryRecord& stored);
  // "Custom Query...": a query for this run, saved when the user wants it kept.
  void runCustomQuery();
  void updateButtons();

  SavedQueriesFile queries_;
  bool available_ = false;  // the Queries table opened
  std::vector<SavedQueryRecord> saved_;
  QString current_;
  QString chosen_;
  QTreeWidget* list_ = nullptr;
  QPushButton* new_ = nullptr;
  QPushButton* change_ = nullptr;
  QPushButton* delete_ = nullptr;
};

}  // namespace bv
