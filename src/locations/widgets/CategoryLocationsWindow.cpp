/*
 * Lists the locations of one category and runs the location form for them. The constructor opens
 * the files, builds a model limited to that category and does the first read. Later reads go
 * through refresh(), called after each form and whenever the program reports changed locations.
 * The destructor closes the files in the reverse order.
 */
#include "locations/widgets/CategoryLocationsWindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "data/DayDate.h"
#include "data/Program.h"
#include "locations/widgets/LocationForm.h"
#include "ui/CommandButton.h"
#include "ui/ListViews.h"
#include "ui/ProcedureNames.h"

namespace bv {

CategoryLocationsWindow::CategoryLocationsWindow(WindowSession& session,
                                                 const CategoryRecord& category, QWidget* parent)
    : ProcedureWindow(session, procedure::BrowseURL_K_Category, parent),
      locations_(program().storage(), messages()),
      categories_(program().storage(), messages()),
      category_(category) {
  setWindowTitle(QStringLiteral("Browse Location by Category"));
  setSavePlacementOnMove(true);
  locations_.open();
  categories_.open();

  model_ = new RecordTableModel<LocationRecord>(
      {{QStringLiteral("Location"),
        [](const LocationRecord& l) { return cutToWidth(l.Location, 60); }},
       {QStringLiteral("Description"),
        [](const LocationRecord& l) { return cutToWidth(l.Description, 60); }},
       {QStringLiteral("Rating"),
        [](const LocationRecord& l) { return formatNumber(l.Rating, 2); }},
       {QStringLiteral("Keyword"), [](const LocationRecord& l) { return l.Keyword; }},
       {QStringLiteral("Category"), [](const LocationRecord& l) { return l.Category; }}},
      [this] {
        // This record carries nothing but the category on view and limits the K_Category read to
        // that category's locations.
        LocationRecord limit;
        limit.Category = category_.Category;
        return locations_.readAll(KeyRange{QStringLiteral("K_Category"), 1}, &limit);
      },
      this);
  auto* sheet = new QTabWidget(this);
  list_ = makeSheetList(model_, {60, 60, 26, 40, 60}, sheet, QStringLiteral("Category"), 1);
  list_->setObjectName(QStringLiteral("LocationList"));
  connect(list_, &QTableView::doubleClicked, this, [this] { command(Request::Change); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  addRecordButtons(buttons, this, [this](Request r) { command(r); });
  auto* close = new QPushButton(QStringLiteral("Cl&ose"), this);
  close->setObjectName(QStringLiteral("CloseButton"));
  close->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &CategoryLocationsWindow::reject);
  buttons->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(sheet, 1);
  layout->addLayout(buttons);
  resize(dialogUnits(this, 280), 320);
  // The first read comes only now, when the files are open and list_ is set, since refresh() needs
  // them.
  refresh();
  list_->setFocus();
  // Locations added, changed or deleted anywhere (an import, another window).
  connect(&program(), &Program::locationsChanged, this, [this] { refresh(); });
}

CategoryLocationsWindow::~CategoryLocationsWindow() {
  categories_.close();
  locations_.close();
}

int CategoryLocationsWindow::exec() {
  // When the single instance cannot be claimed, the window is not shown and the caller gets the
  // same result as from a closed one.
  if (!claimSingleInstance()) return Rejected;
  return ProcedureWindow::exec();
}

void CategoryLocationsWindow::refresh(qint64 highlightPosition) {
  // Reading again by position keeps the user's place when rows were added or removed above it.
  reloadKeepingHighlight(list_, *model_, highlightPosition);
}

void CategoryLocationsWindow::command(Request request) {
  auto location = highlighted(list_, *model_);
  // On an empty list only New goes on; Edit and Delete have no record to work with.
  if (request != Request::Insert && !location) return;
  // A new location starts empty but for the category on view, whatever is highlighted.
  LocationRecord record;
  if (request == Request::Insert)
    record.Category = category_.Category;
  else
    record = *location;
  LocationForm form(session(), request, record, this);
  // A completed form moves the highlight to the record it handled, and a cancelled one passes 0 to
  // keep the earlier row. A location given another category in the form drops out of the list at
  // this read.
  refresh(form.run() == Response::Completed ? form.location().position : 0);
}

}  // namespace bv
