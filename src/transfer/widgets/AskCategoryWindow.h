#pragma once
// "Category Assignment": asks for the category of one location of an import
// run with "Ask for Each URL". The list leaves out the two special
// categories; "&Select" answers the highlighted one, "&Use Best Guess" the
// suggestion shown (which the import adds when missing); an empty suggestion
// and any other way out answer nothing (the import then files under "New").
#include <optional>

#include "data/FileManager.h"
#include "transfer/CategoryQuestion.h"
#include "ui/ProcedureWindow.h"
#include "ui/RecordTableModel.h"

class QLabel;
class QLineEdit;
class QTableView;

namespace bv {

class AskCategoryWindow : public ProcedureWindow {
  Q_OBJECT
 public:
  AskCategoryWindow(WindowSession& session, const LocationRecord& location,
                    const QString& suggestion, CategoriesFile& categories,
                    QWidget* parent = nullptr);

  // Shows the question modally; the chosen category, or nullopt.
  std::optional<QString> ask();

  QTableView* list() const { return list_; }
  QLabel* bestGuess() const { return bestGuess_; }
  QLineEdit* locationEntry() const { return location_; }
  // The form "&Insert" opens, made by a factory so tests can answer it.
  void insertCategory();
  void select();
  void useBestGuess();

 private:
  CategoriesFile& categories_;
  RecordTableModel<CategoryRecord>* model_;
  QTableView* list_;
  QLineEdit* location_;
  QLineEdit* description_;
  QLabel* bestGuess_;
  QString suggestion_;
  std::optional<QString> answer_;
};

// The window layer's answer to the import's category question: the window,
// opened on the GUI thread while the import's worker waits.
class WindowCategoryQuestion final : public CategoryQuestion {
 public:
  WindowCategoryQuestion(WindowSession& session, QWidget* parent)
      : session_(session), parent_(parent) {}
  std::optional<QString> askCategory(const LocationRecord& location, const QString& suggestion,
                                     CategoriesFile& categories) override;

 private:
  WindowSession& session_;
  QWidget* parent_;
};

}  // namespace bv
