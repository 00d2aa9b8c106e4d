/*
 * Asks the user for one location's category and hands the answer back to the import that is
 * waiting for it. askCategory builds the window on the GUI thread and calls ask, which runs it
 * modally. The buttons set answer_ and close the window, and ask returns whatever answer_ then
 * holds. The list reads the categories through the table object the import passed in, so a
 * category inserted here is in the same table the import uses.
 */
#include "transfer/widgets/AskCategoryWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "data/Program.h"
#include "data/Text.h"
#include "transfer/widgets/NewCategoryForm.h"
#include "ui/ListViews.h"
#include "ui/OnGuiThread.h"
#include "ui/ProcedureNames.h"
#include "ui/SingleKeyLocator.h"
#include "ui/TabHighlighter.h"

namespace bv {

AskCategoryWindow::AskCategoryWindow(WindowSession& session, const LocationRecord& location,
                                     const QString& suggestion, CategoriesFile& categories,
                                     QWidget* parent)
    : ProcedureWindow(session, procedure::AskCategory, parent),
      categories_(categories),
      location_(new QLineEdit(location.Location, this)),
      description_(new QLineEdit(location.Description, this)),
      bestGuess_(new QLabel(QStringLiteral("Best Guess:  ") + clip(suggestion), this)),
      suggestion_(clip(suggestion)) {
  setWindowTitle(QStringLiteral("Category Assignment"));
  setModal(true);
  location_->setReadOnly(true);
  location_->setToolTip(QStringLiteral("Location (URL)"));
  location_->setMinimumWidth(dialogUnits(this, 60 * 4));
  description_->setReadOnly(true);
  description_->setToolTip(QStringLiteral("Description of site"));
  auto* locationPrompt = new QLabel(QStringLiteral("&Location:"), this);
  locationPrompt->setBuddy(location_);
  auto* descriptionPrompt = new QLabel(QStringLiteral("&Description:"), this);
  descriptionPrompt->setBuddy(description_);

  // The model takes its rows from the loader below at every reload, which is how a category added
  // by insertCategory gets into the list.
  model_ = new RecordTableModel<CategoryRecord>(
      {{QStringLiteral("Category"), [](const CategoryRecord& c) { return c.Category; }},
       {QStringLiteral("Description"),
        [](const CategoryRecord& c) { return cutToWidth(c.Description, 255); }}},
      [this] {
        std::vector<CategoryRecord> rows;
        categories_.scan(KeyRange{QStringLiteral("K_Category")}, nullptr,
                         [&rows](CategoryRecord&& c) {
                           // Special categories are skipped but the scan goes on, since returning
                           // false would end the list there.
                           if (!isSpecialCategory(c.Category)) rows.push_back(std::move(c));
                           return true;
                         });
        return rows;
      },
      this);
  list_ = makeRecordList(model_, {120, 240}, this);
  list_->setObjectName(QStringLiteral("CategoryList"));
  list_->setToolTip(QStringLiteral("Browsing Records"));
  installSingleKeyLocator(list_, 0);
  connect(list_, &QTableView::doubleClicked, this, &AskCategoryWindow::select);
  auto* sheet = new QTabWidget(this);
  sheet->addTab(list_, QStringLiteral("Select Category"));
  installTabHighlighter(sheet);

  auto* insert = new QPushButton(QStringLiteral("&Insert"), this);
  auto* choose = new QPushButton(QStringLiteral("&Select"), this);
  auto* guess = new QPushButton(QStringLiteral("&Use Best Guess"), this);
  insert->setObjectName(QStringLiteral("InsertButton"));
  choose->setObjectName(QStringLiteral("SelectButton"));
  guess->setObjectName(QStringLiteral("BestGuessButton"));
  // Enter answers with the highlighted row, as a double click does.
  choose->setDefault(true);
  connect(insert, &QPushButton::clicked, this, &AskCategoryWindow::insertCategory);
  connect(choose, &QPushButton::clicked, this, &AskCategoryWindow::select);
  connect(guess, &QPushButton::clicked, this, &AskCategoryWindow::useBestGuess);

  auto* form = new QGridLayout;
  form->addWidget(locationPrompt, 0, 0);
  form->addWidget(location_, 0, 1);
  form->addWidget(descriptionPrompt, 1, 0);
  form->addWidget(description_, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(insert);
  buttons->addWidget(choose);
  buttons->addWidget(guess);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(sheet, 1);
  layout->addLayout(buttons);
  layout->addWidget(bestGuess_);
  // The first row is highlighted at once, so that Select has something to answer without a click
  // in the list.
  model_->reload();
  highlightRow(list_, 0);
}

std::optional<QString> AskCategoryWindow::ask() {
  // Closing the window with Escape or its frame sets no answer, so the reset here is what makes
  // those ways out return nullopt.
  answer_.reset();
  exec();
  return answer_;
}

void AskCategoryWindow::insertCategory() {
  NewCategoryForm form(session(), categories_, this);
  // A form left without completing changes nothing, so the list and its highlight stay as they
  // are.
  if (form.run() != Response::Completed) return;
  // The new record's position moves the highlight to it, so Select can follow directly.
  reloadKeepingHighlight(list_, *model_, form.category().position);
}

// With no row highlighted, as in an empty list, the window stays open and waits for another
// choice.
void AskCategoryWindow::select() {
  auto chosen = highlighted(list_, *model_);
  if (!chosen) return;
  answer_ = chosen->Category;
  done(Accepted);
}

void AskCategoryWindow::useBestGuess() {
  // The suggestion shown is the answer; without one the import files under "New".
  if (isBlank(suggestion_)) {
    // Leaves nullopt rather than an empty string, so a missing suggestion reads the same as a
    // cancelled window.
    answer_.reset();
    done(Rejected);
    return;
  }
  answer_ = suggestion_;
  done(Accepted);
}

std::optional<QString> WindowCategoryQuestion::askCategory(const LocationRecord& location,
                                                           const QString& suggestion,
                                                           CategoriesFile& categories) {
  // The worker waits while the window runs on the GUI thread; the window
  // reads and writes through the worker's connection meanwhile.
  std::optional<QString> answer;
  // The window is made inside the lambda because widgets may only be created and used on the GUI
  // thread. The captures by reference hold because this function does not return before the lambda
  // has run.
  auto ask = [&] {
    AskCategoryWindow window(session_, location, suggestion, categories, parent_);
    answer = window.ask();
  };
  runOnThreadOf(parent_, ask);
  return answer;
}

}  // namespace bv
