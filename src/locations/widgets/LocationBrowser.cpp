#include "locations/widgets/LocationBrowser.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "data/DayDate.h"
#include "data/Program.h"
#include "data/Text.h"
#include "locations/InternetShortcut.h"
#include "locations/LocationActions.h"
#include "locations/LocationColumns.h"
#include "locations/widgets/CategoryPicker.h"
#include "locations/widgets/LocationForm.h"
#include "locations/widgets/LocationListExtension.h"
#include "locations/widgets/LocationListModel.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "query/Query.h"
#include "query/QueryMessages.h"
#include "ui/CommandButton.h"
#include "ui/FrameStatusTips.h"
#include "ui/ListViews.h"
#include "ui/MdiHost.h"
#include "ui/ProcedureNames.h"
#include "ui/SingleKeyLocator.h"
#include "ui/TabHighlighter.h"

namespace bv {
namespace {

struct TabOrder {
  const char* label;
  const char* key;
};
constexpr TabOrder kTabs[] = {{"Description", "K_Description"},
                              {"Location", "K_Location"},
                              {"Category", "K_Category"},
                              {"Rating", "K_Rating"},
                              {"Keyword", "K_Keyword"}};

// The column layout in POSITION.INI: the design it was saved under, and the layout.
const QString kDesignEntry = QStringLiteral("SRCFOriginal?Browse:1");
const QString kLayoutEntry = QStringLiteral("SRCF?Browse:1");

const QString kHint = QStringLiteral(
    "Click on the column headings to change the order of displayed records.  Right-click for "
    "more options.");

// Vertical dialog units (an eighth of the character height) in pixels.
int dialogUnitsHigh(const QWidget* widget, int units) {
  return units * widget->fontMetrics().height() / 8;
}

}  // namespace

LocationBrowser::LocationBrowser(WindowSession& session, LocationServices services, MdiHost* host,
                                 QWidget* parent)
    : ProcedureWindow(session, procedure::BrowseBRENVOLT, parent),
      services_(std::move(services)),
      host_(host),
      categories_(program().storage(), program().messages()) {
  setWindowTitle(QStringLiteral("Browse Locations"));
  setSavePlacementOnMove(true);
  categories_.open();

  model_ = new LocationListModel(program(), this);
  connect(model_, &LocationListModel::countingChanged, this, &LocationBrowser::countingChanged);
  std::vector<int> widths;
  for (const auto& c : locationColumns()) widths.push_back(c.width);
  list_ = makeRecordList(model_, widths, this);
  list_->setObjectName(QStringLiteral("LocationList"));
  QHeaderView* header = list_->horizontalHeader();
  header->setSectionsMovable(true);
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(false);
  connect(header, &QHeaderView::sectionClicked, this, &LocationBrowser::sortByColumn);
  list_->setDragEnabled(true);
  list_->setAcceptDrops(true);
  list_->setDragDropMode(QAbstractItemView::DragDrop);
  list_->setDefaultDropAction(Qt::CopyAction);
  list_->setDropIndicatorShown(false);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list_, &QWidget::customContextMenuRequested, this, &LocationBrowser::showPopup);
  connect(list_, &QAbstractItemView::doubleClicked, this, &LocationBrowser::doubleClicked);
  // Added after the drop has finished, not inside it.
  connect(model_, &LocationListModel::shortcutsDropped, this, &LocationBrowser::addShortcuts,
          Qt::QueuedConnection);

  extension_ = new LocationListExtension(session, list_, model_);
  connect(extension_, &LocationListExtension::filterRequested, this,
          [this](const QString& field, const QVariant& value) {
            filterField_ = field;
            filterValue_ = value;
            applyOrder();
          });
  connect(extension_, &LocationListExtension::filterCleared, this, [this] {
    filterField_.clear();
    filterValue_ = {};
    applyOrder();
  });

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("Tabs"));
  for (const auto& t : kTabs) {
    auto* page = new QWidget(tabs_);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    if (&t == &kTabs[CategoryTab]) {
      auto* select = makeCommandButton(QStringLiteral("&Select Category"),
                                       QStringLiteral("Select a category to view"), page);
      select->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
      connect(select, &QPushButton::clicked, this, &LocationBrowser::selectCategory);
      buttons_.insert(QStringLiteral("SelectCategory"), select);
      auto* row = new QHBoxLayout;
      row->addWidget(select);
      row->addStretch();
      layout->addLayout(row);
    }
    tabs_->addTab(page, QString::fromLatin1(t.label));
  }
  static_cast<QVBoxLayout*>(tabs_->widget(0)->layout())->addWidget(list_, 1);
  installTabHighlighter(tabs_);
  connect(tabs_, &QTabWidget::currentChanged, this, &LocationBrowser::tabChanged);

  buildToolBar();
  auto* hint = new QLabel(kHint, this);
  hint->setObjectName(QStringLiteral("Hint"));
  filterNote_ = new QLabel(this);
  filterNote_->setObjectName(QStringLiteral("FilterNote"));
  filterNote_->hide();

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(buildActions());
  bottom->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(toolBar_);
  layout->addWidget(hint);
  layout->addWidget(tabs_, 1);
  layout->addWidget(filterNote_);
  layout->addLayout(bottom);
  layout->addLayout(buildButtons());

  setMinimumSize(dialogUnits(this, 376), dialogUnitsHigh(this, 176));
  resize(dialogUnits(this, 520), dialogUnitsHigh(this, 300));
  restoreColumnLayout();
  applyOrder();
  list_->setFocus();
}

LocationBrowser::~LocationBrowser() {
  categories_.close();
}

void LocationBrowser::buildToolBar() {
  toolBar_ = new QToolBar(this);
  toolBar_->setObjectName(QStringLiteral("BrowserToolBar"));
  toolBar_->setIconSize(QSize(16, 16));
  toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  auto add = [this](const QString& name, const QString& text, const QString& tip,
                    QStyle::StandardPixmap icon) {
    QAction* a = toolBar_->addAction(style()->standardIcon(icon), text);
    a->setObjectName(name);
    a->setToolTip(tip);
    a->setStatusTip(tip);
    return a;
  };
  connect(add(QStringLiteral("tool:Query"), QStringLiteral("Query"),
              QStringLiteral("Query the database (show selected records)"),
              QStyle::SP_FileDialogDetailedView),
          &QAction::triggered, this, &LocationBrowser::query);
  connect(add(QStringLiteral("tool:Reset"), QStringLiteral("Reset"),
              QStringLiteral("Reset the query (show all records)"), QStyle::SP_BrowserReload),
          &QAction::triggered, this, &LocationBrowser::resetQuery);
  toolBar_->addSeparator();
  connect(add(QStringLiteral("tool:Copy"), QStringLiteral("Copy"),
              QStringLiteral("Copy highlighted URL to the clipboard"), QStyle::SP_DialogSaveButton),
          &QAction::triggered, this, &LocationBrowser::copyToClipboard);
  connect(add(QStringLiteral("tool:Launch"), QStringLiteral("Launch"),
              QStringLiteral("Launch using the default program"), QStyle::SP_ArrowRight),
          &QAction::triggered, this, &LocationBrowser::launch);
  toolBar_->addSeparator();
  QAction* getUrl =
      add(QStringLiteral("tool:GetURL"), QStringLiteral("Get current URL from browser"),
          QStringLiteral("Get current URL from an open browser window"), QStyle::SP_ComputerIcon);
  getUrl->setEnabled(bool(services_.getUrl));
  connect(getUrl, &QAction::triggered, this, &LocationBrowser::getUrl);
}

QWidget* LocationBrowser::buildActions() {
  auto* group = new QGroupBox(QStringLiteral("Actions"), this);
  group->setObjectName(QStringLiteral("Actions"));
  actionChoice_ = new QComboBox(group);
  actionChoice_->setObjectName(QStringLiteral("ActionChoice"));
  actionChoice_->addItems(actionChoices());
  actionChoice_->setCurrentText(kUrlChoice);
  actionChoice_->setMinimumContentsLength(20);
  actionChoice_->setToolTip(
      QStringLiteral("Select information to \ncopy to the clipboard \nor launch"));
  auto* copy =
      makeCommandButton(QStringLiteral("Copy to clipboard (action)"),
                        QStringLiteral("Copy to the clipboard.  Use the clipboard monitor to "
                                       "quickly copy *FROM* the clipboard."),
                        group);
  copy->setObjectName(QStringLiteral("CopyButton"));
  copy->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  connect(copy, &QPushButton::clicked, this, &LocationBrowser::copyToClipboard);
  auto* launchButton = makeCommandButton(QStringLiteral("Launch URL"),
                                         QStringLiteral("Launch using the default program"), group);
  launchButton->setObjectName(QStringLiteral("LaunchButton"));
  connect(launchButton, &QPushButton::clicked, this, &LocationBrowser::launch);
  buttons_.insert(QStringLiteral("Copy"), copy);
  buttons_.insert(QStringLiteral("Launch"), launchButton);
  auto* row = new QHBoxLayout(group);
  row->addWidget(actionChoice_);
  row->addWidget(copy);
  row->addWidget(launchButton);
  return group;
}

QLayout* LocationBrowser::buildButtons() {
  struct Spec {
    const char* text;
    const char* tip;
    bool enabled;
  };
  // "&Query" waits for its dialog (setQueryAsker), "&Reset" for a query,
  // "&Test" for the link test, "&Print" for the report wizard.
  const Spec specs[] = {{"&Query", "View selected records", false},
                        {"&Reset", "View all records", false},
                        {"&New", "Add location information", true},
                        {"&Edit", "Change location information", true},
                        {"&Delete", "Remove location information", true},
                        {"&Test", "Test currently highlighted URL", false},
                        {"&Print", "Print location information", false},
                        {"Cl&ose", "Close this window", true}};
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (const auto& s : specs) {
    auto* b = makeCommandButton(QString::fromLatin1(s.text), QString::fromLatin1(s.tip), this);
    b->setEnabled(s.enabled);
    buttons_.insert(QString::fromLatin1(s.text).remove(QLatin1Char('&')), b);
    row->addWidget(b);
  }
  buttons_.value(QStringLiteral("Test"))
      ->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
  buttons_.value(QStringLiteral("Close"))
      ->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  connect(buttons_.value(QStringLiteral("New")), &QPushButton::clicked, this,
          [this] { command(Request::Insert); });
  connect(buttons_.value(QStringLiteral("Edit")), &QPushButton::clicked, this,
          [this] { command(Request::Change); });
  connect(buttons_.value(QStringLiteral("Delete")), &QPushButton::clicked, this,
          [this] { command(Request::Delete); });
  connect(buttons_.value(QStringLiteral("Close")), &QPushButton::clicked, this,
          &LocationBrowser::reject);
  QPushButton* test = buttons_.value(QStringLiteral("Test"));
  test->setEnabled(bool(services_.testLink));
  connect(test, &QPushButton::clicked, this, &LocationBrowser::testLink);
  connect(buttons_.value(QStringLiteral("Query")), &QPushButton::clicked, this,
          &LocationBrowser::query);
  connect(buttons_.value(QStringLiteral("Print")), &QPushButton::clicked, this, [this] {
    // The wizard runs over this window; the list keeps its order and limits.
    if (print_) print_(this);
  });
  connect(buttons_.value(QStringLiteral("Reset")), &QPushButton::clicked, this,
          &LocationBrowser::resetQuery);
  return row;
}

std::optional<LocationRecord> LocationBrowser::highlighted() const {
  const int row = currentRow(list_);
  if (row < 0) return std::nullopt;
  return model_->record(row);
}

int LocationBrowser::today() const {
  return dayNumber(services_.clock.now().date());
}

void LocationBrowser::tabChanged(int tab) {
  if (tab < 0) return;
  static_cast<QVBoxLayout*>(tabs_->widget(tab)->layout())->addWidget(list_, 1);
  list_->show();
  headingSort_.reset();
  list_->horizontalHeader()->setSortIndicatorShown(false);
  applyOrder();
  if (list_->isVisible()) list_->setFocus();
}

void LocationBrowser::applyOrder() {
  const auto current = highlighted();
  const int tab = qMax(0, tabs_->currentIndex());
  const LocationSort sort =
      headingSort_
          ? LocationSort::byField(locationColumns()[static_cast<size_t>(headingSort_->first)].field,
                                  headingSort_->second == Qt::DescendingOrder)
          : LocationSort::byKey(QString::fromLatin1(kTabs[tab].key));
  LocationLimits limits;
  if (tab == CategoryTab) limits.category = category_;
  if (!filterField_.isEmpty()) {
    limits.filterField = filterField_;
    limits.filterValue = filterValue_;
  }
  limits.query = queryFilter_;  // every tab's order
  model_->setOrder(sort, limits);
  installSingleKeyLocator(list_, model_->locatorColumn());
  extension_->setFiltered(!filterField_.isEmpty());
  filterNote_->setVisible(!filterField_.isEmpty());
  if (!filterField_.isEmpty()) {
    const int column = columnOfField(filterField_);
    const QString value = filterField_ == QLatin1String("Validated")
                              ? validationText(filterValue_.toInt())
                              : filterValue_.toString();
    filterNote_->setText(
        QStringLiteral("Showing only the locations whose %1 is \"%2\" (Alt+F12 shows all).")
            .arg(locationColumnExportHeading(column), value));
  }
  highlightPosition(current ? current->position : 0);
}

void LocationBrowser::highlightPosition(qint64 position) {
  const int row = model_->rowOf(position);
  highlightRow(list_, row >= 0 ? row : 0);
  highlightWhenCounted_ = row < 0 && model_->counting() ? position : 0;
}

void LocationBrowser::countingChanged(bool counting) {
  list_->setStatusTip(counting ? QStringLiteral("Counting\u2026")
                               : QStringLiteral("Browsing Records"));
  if (list_->window()->focusWidget() == list_) showStatusTip(list_);
  if (counting || !highlightWhenCounted_) return;
  // Unless the user has moved meanwhile, the highlight goes to the record it was on.
  const qint64 position = highlightWhenCounted_;
  highlightWhenCounted_ = 0;
  if (currentRow(list_) <= 0) highlightPosition(position);
  if (list_->currentIndex().isValid()) list_->scrollTo(list_->currentIndex());
}

void LocationBrowser::sortByColumn(int column) {
  Qt::SortOrder order = Qt::AscendingOrder;
  if (headingSort_ && headingSort_->first == column && headingSort_->second == Qt::AscendingOrder)
    order = Qt::DescendingOrder;
  headingSort_ = std::make_pair(column, order);
  list_->horizontalHeader()->setSortIndicatorShown(true);
  list_->horizontalHeader()->setSortIndicator(column, order);
  applyOrder();
}

void LocationBrowser::setQueryAsker(QueryAsker asker) {
  queryAsker_ = std::move(asker);
  updateQueryButtons();
}

void LocationBrowser::setPrintCommand(std::function<void(QWidget*)> print) {
  print_ = std::move(print);
  buttons_.value(QStringLiteral("Print"))->setEnabled(static_cast<bool>(print_));
}

void LocationBrowser::updateQueryButtons() {
  const bool canQuery = static_cast<bool>(queryAsker_);
  const bool applied = !queryText_.isEmpty();
  buttons_.value(QStringLiteral("Query"))->setEnabled(canQuery);
  buttons_.value(QStringLiteral("Reset"))->setEnabled(applied);
  toolBar_->findChild<QAction*>(QStringLiteral("tool:Query"))->setEnabled(canQuery);
  toolBar_->findChild<QAction*>(QStringLiteral("tool:Reset"))->setEnabled(applied);
}

void LocationBrowser::query() {
  if (!queryAsker_) return;
  const QueryAnswer answer = queryAsker_(this, queryText_);
  // Back from the dialog the user is in the list again, and the status line says so
  // instead of keeping the message of a control of the closed dialog.
  list_->setFocus(Qt::OtherFocusReason);
  showStatusTip(list_);
  if (!answer.confirmed) return;
  const QString text = answer.expression.trimmed();
  const CompiledQuery q = compileQuery(text);
  if (!q.ok()) {  // the dialog checks it; a text from elsewhere is checked here
    program().messages().show(msg::invalidQuery(q.error->message));
    return;
  }
  queryText_ = q.filter.isEmpty() ? QString() : text;
  queryFilter_ = q.filter;
  updateQueryButtons();
  applyOrder();
}

void LocationBrowser::resetQuery() {
  if (queryText_.isEmpty()) return;
  queryText_.clear();
  queryFilter_ = {};
  updateQueryButtons();
  applyOrder();
}

void LocationBrowser::copyToClipboard() {
  const auto r = highlighted();
  if (!r) return;
  services_.clipboard.setText(clipboardText(*r, actionChoice_->currentText()));
}

void LocationBrowser::launch() {
  const auto r = highlighted();
  if (!r) return;
  const QString choice = actionChoice_->currentText();
  const auto text = launchText(*r, choice);
  if (!text) {
    program().messages().show(msg::noProgramAssociated(choice));
    return;
  }
  launchAndRecordVisit(model_->locations(), *r, choice, today(), services_.launcher,
                       program().messages());
}

void LocationBrowser::doubleClicked() {
  if (model_->rowCount() == 0) return;
  if (program().options.doubleClickAction != kStartUrl) {
    command(Request::Change);
    return;
  }
  const auto r = highlighted();
  if (!r) return;
  // A launch that failed or that the user declined leaves the visit and the frame alone.
  if (!launchAndRecordVisit(model_->locations(), *r, kUrlChoice, today(), services_.launcher,
                            program().messages()))
    return;
  if (host_) host_->minimiseFrame();
}

void LocationBrowser::testLink() {
  const auto r = highlighted();
  if (!r || !services_.testLink) return;
  // The row's icon follows the change notice of the save. A cancelled test
  // leaves the browser open.
  testAndRecord(model_->locations(), r->Location, today(),
                [this](LocationRecord& record) { return services_.testLink(record, this); });
}

void LocationBrowser::command(Request request) {
  const auto r = highlighted();
  if (request != Request::Insert && !r) return;
  LocationRecord record;
  if (request != Request::Insert)
    record = *r;
  else if (tabs_->currentIndex() == CategoryTab)
    record.Category = category_;  // a new location starts in the category on view
  LocationForm form(session(), request, record, this);
  if (form.run() != Response::Completed) return;
  // The change notice follows; the list is read now so the new record can be highlighted.
  model_->reread();
  if (request != Request::Delete) highlightPosition(form.location().position);
}

void LocationBrowser::getUrl() {
  // The wizard runs over this window; what it adds reaches the list by the change notice.
  if (services_.getUrl) services_.getUrl(this);
}

void LocationBrowser::selectCategory() {
  CategoryPicker picker(session(), Request::Select, category_, this);
  if (picker.run() != Response::Completed || !picker.selected()) return;
  category_ = picker.selected()->Category;
  if (tabs_->currentIndex() == CategoryTab) applyOrder();
}

void LocationBrowser::addShortcuts(const QStringList& paths) {
  for (const QString& path : paths)
    addDroppedShortcut(path, services_.favorites, model_->locations(), categories_);
}

QMenu* LocationBrowser::popupMenu() {
  if (!popup_) popup_ = new QMenu(this);
  popup_->clear();
  auto mirror = [this](const QString& text, const QString& button) {
    QPushButton* b = buttons_.value(button);
    QAction* a = popup_->addAction(text);
    a->setEnabled(b && b->isEnabled());
    if (b) connect(a, &QAction::triggered, b, &QPushButton::click);
    return a;
  };
  mirror(QStringLiteral("&New"), QStringLiteral("New"));
  mirror(QStringLiteral("&Edit"), QStringLiteral("Edit"));
  mirror(QStringLiteral("&Delete"), QStringLiteral("Delete"));
  popup_->addSeparator();
  mirror(QStringLiteral("&Query"), QStringLiteral("Query"));
  mirror(QStringLiteral("&Reset"), QStringLiteral("Reset"));
  popup_->addSeparator();
  mirror(QStringLiteral("Copy to clipboard (action)"), QStringLiteral("Copy"));
  mirror(QStringLiteral("Launch URL"), QStringLiteral("Launch"));
  QAction* getUrl = popup_->addAction(QStringLiteral("Get current URL from browser"));
  getUrl->setEnabled(bool(services_.getUrl));
  connect(getUrl, &QAction::triggered, this, &LocationBrowser::getUrl);
  popup_->addSeparator();
  mirror(QStringLiteral("&Test"), QStringLiteral("Test"));
  popup_->addSeparator();
  mirror(QStringLiteral("&Print"), QStringLiteral("Print"));
  popup_->addSeparator();
  popup_->addActions(extension_->actions());
  return popup_;
}

void LocationBrowser::showPopup(const QPoint& at) {
  popupMenu()->popup(list_->viewport()->mapToGlobal(at));
}

void LocationBrowser::restoreColumnLayout() {
  IniFile& ini = program().positionIni();
  const QString design = locationListDesign();
  if (ini.value(procedure::BrowseBRENVOLT, kDesignEntry) != design) {
    // A layout saved under another design of the list is dropped, once.
    ini.setValue(procedure::BrowseBRENVOLT, kDesignEntry, design);
    ini.setValue(procedure::BrowseBRENVOLT, kLayoutEntry, QString());
    return;
  }
  const QString layout = ini.value(procedure::BrowseBRENVOLT, kLayoutEntry, design);
  if (layout.isEmpty() || layout == design) return;
  list_->horizontalHeader()->restoreState(QByteArray::fromBase64(layout.toLatin1()));
  // The order comes from the tab, not from a heading clicked in an earlier session.
  list_->horizontalHeader()->setSortIndicatorShown(false);
}

void LocationBrowser::saveColumnLayout() {
  program().positionIni().setValue(
      procedure::BrowseBRENVOLT, kLayoutEntry,
      QString::fromLatin1(list_->horizontalHeader()->saveState().toBase64()));
}

void LocationBrowser::done(int result) {
  saveColumnLayout();
  ProcedureWindow::done(result);
}

}  // namespace bv
