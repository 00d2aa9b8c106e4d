/*
 * Shows all categories in a list and runs the category form for the highlighted one. The file is
 * opened first, then the model reads it and the list is built on the model. The record buttons and
 * a double click all end in command(), which reads the list again once the form closes. A second
 * window shows the locations of the highlighted category.
 */
#include "locations/widgets/CategoryBrowser.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "data/Program.h"
#include "locations/widgets/CategoryForm.h"
#include "locations/widgets/CategoryList.h"
#include "locations/widgets/CategoryLocationsWindow.h"
#include "ui/CommandButton.h"
#include "ui/ListViews.h"
#include "ui/ProcedureNames.h"

namespace bv {
namespace {

// Each entry becomes a label of its own in the tip box, so the line breaks of the text are fixed
// here.
const char* const kTipLines[] = {
    "You can optionally add HTML code by hand",  "or paste it in from your favorite editor.",
    "HTML code can be positioned before or",     "after each category or category title.",
    "In addition, if you add a category called", "\"_Before All\", you can position HTML code",
    "before anything is output (great for",      "backgrounds, sounds, frames, etc.)",
};

QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  // Qt makes push buttons in a dialog auto-default, so without this the Enter key could press one
  // of them.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

CategoryBrowser::CategoryBrowser(WindowSession& session, QWidget* parent)
    : ProcedureWindow(session, procedure::BrowseCategories, parent),
      categories_(program().storage(), messages()) {
  setWindowTitle(QStringLiteral("Browse Categories"));
  setSavePlacementOnMove(true);
  // Must come before the model is made, because makeCategoryListModel() reads the file at once.
  categories_.open();

  model_ = makeCategoryListModel(categories_, this);
  auto* sheet = new QTabWidget(this);
  list_ = makeCategoryList(model_, 121, sheet);
  connect(list_, &QTableView::doubleClicked, this, [this] { command(Request::Change); });
  // A batch (an import) may have made categories for its locations.
  connect(&program(), &Program::locationsChanged, this, [this](const LocationChanges& changes) {
    // Only a reset reads the list again; changes to single locations leave it as it is.
    if (changes.reset) refresh();
  });

  auto* tip = new QGroupBox(QStringLiteral("Tip:"), this);
  tip->setObjectName(QStringLiteral("Tip"));
  auto* tipLayout = new QVBoxLayout(tip);
  tipLayout->setSpacing(0);
  for (const char* line : kTipLines) tipLayout->addWidget(new QLabel(QString::fromUtf8(line), tip));

  auto* side = new QVBoxLayout;
  side->addWidget(new QLabel(QStringLiteral("Add, Edit, or Remove URL Categories here."), this));
  side->addWidget(tip);
  side->addStretch();

  auto* top = new QHBoxLayout;
  top->addWidget(sheet, 1);
  top->addLayout(side);

  auto* buttons = new QHBoxLayout;
  addRecordButtons(buttons, this, [this](Request r) { command(r); });
  buttons->addStretch();
  auto* locations = button(QStringLiteral("Locations for this Category"),
                           QStringLiteral("LocationsButton"), this);
  connect(locations, &QPushButton::clicked, this, &CategoryBrowser::showLocations);
  buttons->addWidget(locations);
  auto* close = button(QStringLiteral("Cl&ose"), QStringLiteral("CloseButton"), this);
  connect(close, &QPushButton::clicked, this, &CategoryBrowser::reject);
  buttons->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);
  resize(dialogUnits(this, 380), 340);
  highlightRow(list_, 0);
  list_->setFocus();
}

CategoryBrowser::~CategoryBrowser() {
  // The model is a child object and is deleted after this window's members, so nothing may reload
  // it from here on.
  categories_.close();
}

void CategoryBrowser::refresh(qint64 highlightPosition) {
  reloadKeepingHighlight(list_, *model_, highlightPosition);
}

void CategoryBrowser::command(Request request) {
  const auto category = highlighted(list_, *model_);
  // New works on an empty list, while Edit and Delete need a highlighted category.
  if (request != Request::Insert && !category) return;
  CategoryForm form(session(), request, category.value_or(CategoryRecord{}), this);
  // The list is read again even after a cancelled form. Position 0 then names no record, so the
  // category highlighted before stays highlighted.
  refresh(form.run() == Response::Completed ? form.category().position : 0);
}

void CategoryBrowser::showLocations() {
  const auto category = highlighted(list_, *model_);
  if (!category) return;
  // exec() runs until the window is closed, or returns at once when the window cannot claim its
  // single instance.
  CategoryLocationsWindow locations(session(), *category, this);
  locations.exec();
}

}  // namespace bv
