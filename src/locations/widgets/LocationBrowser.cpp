/*
 * Shows the locations in a single list that moves from tab to tab, each tab giving its own key
 * order. Tab, clicked heading, category, field filter, query and search words are kept as members;
 * whatever changes one of them ends in applyOrder(), which hands them all to the model and puts
 * the highlight back. The model may still be counting after that, so highlightPosition() can leave
 * a record to be found later by the model's signals. The commands are QActions shared by tool bar,
 * buttons and popup menu, and must be made before these. Column widths come from the saved layout
 * or are shared out by content, and are saved in done().
 */
#include "locations/widgets/LocationBrowser.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/DayDate.h"
#include "data/Program.h"
#include "data/SearchWords.h"
#include "data/Text.h"
#include "locations/ColumnShares.h"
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
#include "ui/WindowSession.h"

namespace bv {
namespace {

struct TabOrder {
  const char* label;
  const char* key;
};
// Indexed by the tab's number: applyOrder() takes the key of kTabs[currentIndex()], and the
// constructor puts the category button on the page at CategoryTab. A new order of entries has to
// agree with that constant.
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
  // Multiplies before dividing, so little is lost to rounding: 176 units at a font height of 16
  // give 176 * 16 / 8 = 352 pixels.
  return units * widget->fontMetrics().height() / 8;
}

}  // namespace

LocationBrowser::LocationBrowser(WindowSession& session, LocationServices services, MdiHost* host,
                                 QWidget* parent)
    : ProcedureWindow(session, procedure::BrowseBRENVOLT, parent),
      services_(std::move(services)),
      host_(host),
      categories_(program().storage(), messages()) {
  setWindowTitle(QStringLiteral("Browse Locations"));
  setSavePlacementOnMove(true);
  categories_.open();
  // Comes first because the tab pages, tool bar and buttons below take their actions from
  // commandAction().
  buildCommands();

  model_ = new LocationListModel(program(), this);
  connect(model_, &LocationListModel::countingChanged, this, &LocationBrowser::countingChanged);
  connect(model_, &LocationListModel::firstRowsShown, this, [this] {
    // The rows read on the builder's thread: the highlight goes to the record it was on if
    // they hold it (else when the full order is in place), or to the first row.
    if (currentRow(list_) <= 0) highlightPosition(highlightWhenCounted_);
    updateStatusLine();
  });
  // Shares the widths once more when rows arrive after an earlier sharing found the list empty.
  // The flag is cleared before the call is queued, so several of the signals below coming from one
  // fill lead to one sharing. While the list is still empty the flag stays set and the next signal
  // tries again.
  auto shareWhenFilled = [this] {
    if (!shareWhenFilled_ || model_->rowCount() == 0) return;
    shareWhenFilled_ = false;
    QTimer::singleShot(0, this, &LocationBrowser::shareColumnWidths);
  };
  connect(model_, &LocationListModel::firstRowsShown, this, shareWhenFilled);
  connect(model_, &QAbstractItemModel::modelReset, this, shareWhenFilled);
  connect(model_, &QAbstractItemModel::rowsInserted, this, shareWhenFilled);
  connect(model_, &QAbstractItemModel::layoutChanged, this, shareWhenFilled);
  std::vector<int> widths;
  for (const auto& c : locationColumns()) widths.push_back(c.width);
  list_ = makeRecordList(model_, widths, this);
  list_->setObjectName(QStringLiteral("LocationList"));
  QHeaderView* header = list_->horizontalHeader();
  header->setSectionsMovable(true);
  header->setSectionsClickable(true);
  // shareColumnWidths() sets sharing_ around its own resizing, since that raises this signal too;
  // only a resize from elsewhere ends the wait for rows.
  connect(header, &QHeaderView::sectionResized, this, [this] {
    if (!sharing_) shareWhenFilled_ = false;  // the user's own width stands
  });
  header->setSortIndicatorShown(false);
  connect(header, &QHeaderView::sectionClicked, this, &LocationBrowser::sortByColumn);
  list_->setDragEnabled(true);
  list_->setAcceptDrops(true);
  list_->setDragDropMode(QAbstractItemView::DragDrop);
  // Without this a plain drag could be taken as a move; the records are to be copied out and stay
  // in the list.
  list_->setDefaultDropAction(Qt::CopyAction);
  list_->setDropIndicatorShown(false);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list_, &QWidget::customContextMenuRequested, this, &LocationBrowser::showPopup);
  connect(list_, &QAbstractItemView::doubleClicked, this, &LocationBrowser::doubleClicked);
  // Added after the drop has finished, not inside it.
  connect(model_, &LocationListModel::shortcutsDropped, this, &LocationBrowser::addShortcuts,
          Qt::QueuedConnection);

  extension_ = new LocationListExtension(session, list_, model_);
  // One field filter holds at a time: a new request replaces the field and value of the last. An
  // empty filterField_ means no filter, which is how applyOrder() tests for it.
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
    // Compares addresses to find the entry's index, which works only because the loop takes t by
    // reference; a copy would never match.
    if (&t == &kTabs[CategoryTab]) {
      auto* select = makeCommandButton(commandAction(Command::SelectCategory), page);
      select->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
      auto* row = new QHBoxLayout;
      row->addWidget(select);
      row->addStretch();
      layout->addLayout(row);
    }
    tabs_->addTab(page, QString::fromLatin1(t.label));
  }
  // The list starts on the first page and is moved by tabChanged() from then on.
  static_cast<QVBoxLayout*>(tabs_->widget(0)->layout())->addWidget(list_, 1);
  installTabHighlighter(tabs_);
  // Connected after the pages are in, because adding the first page already changes the current
  // tab. tabChanged() would then run applyOrder() before filterNote_ and the status line exist.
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
  // As the layout's menu bar the tool bar sits along the top edge, outside the margins of the rows
  // below.
  layout->setMenuBar(toolBar_);
  layout->addWidget(hint);
  layout->addWidget(buildSearch());
  layout->addWidget(tabs_, 1);
  layout->addWidget(filterNote_);
  layout->addLayout(buildStatusLine());
  layout->addLayout(bottom);
  layout->addLayout(buildButtons());

  setMinimumSize(dialogUnits(this, 376), dialogUnitsHigh(this, 176));
  resize(dialogUnits(this, 520), dialogUnitsHigh(this, 300));
  // Without a usable saved layout the widths are shared out at the first show; until then the
  // viewport doesn't have its final width.
  shareWidths_ = !restoreColumnLayout();
  // The first read of the list. It has to stay behind the building steps, as applyOrder() uses the
  // tabs, the extension and the filter note without testing them for null.
  applyOrder();
  list_->setFocus();
}

void LocationBrowser::showEvent(QShowEvent* event) {
  ProcedureWindow::showEvent(event);
  if (!shareWidths_) return;
  // Cleared at once so that showing the window again later keeps the widths the user has set
  // since.
  shareWidths_ = false;
  // After the layout has given the list its width.
  QTimer::singleShot(0, this, &LocationBrowser::shareColumnWidths);
}

void LocationBrowser::resizeEvent(QResizeEvent* event) {
  ProcedureWindow::resizeEvent(event);
  // The query text is cut to the label's width, so it must be cut anew when that changes.
  updateStatusLine();
}

LocationBrowser::~LocationBrowser() {
  categories_.close();
}

// Makes one QAction per table row and stores it under its Command value. Rows with a null run are
// connected by hand below the loop, because they pass a Request, close the window or call the
// print function. Enabling or disabling the action reaches the buttons and menu entries that share
// it.
void LocationBrowser::buildCommands() {
  struct Spec {
    Command command;
    const char* text;
    const char* tip;
    void (LocationBrowser::*run)();
  };
  // "&Query" waits for its dialog (setQueryAsker), "&Reset" for a query, "&Test" for the link
  // test, "&Print" for the report wizard, "Get current URL from browser" for the new-location
  // wizard.
  const Spec specs[] = {
      {Command::Query, "&Query", "View selected records", &LocationBrowser::query},
      {Command::Reset, "&Reset", "View all records", &LocationBrowser::resetQuery},
      {Command::New, "&New", "Add location information", nullptr},
      {Command::Edit, "&Edit", "Change location information", nullptr},
      {Command::Delete, "&Delete", "Remove location information", nullptr},
      {Command::Copy, "Copy to clipboard (action)",
       "Copy to the clipboard.  Use the clipboard monitor to quickly copy *FROM* the clipboard.",
       &LocationBrowser::copyToClipboard},
      {Command::Launch, "Launch URL", "Launch using the default program", &LocationBrowser::launch},
      {Command::GetUrl, "Get current URL from browser",
       "Get current URL from an open browser window", &LocationBrowser::getUrl},
      {Command::Test, "&Test", "Test currently highlighted URL", &LocationBrowser::testLink},
      {Command::Print, "&Print", "Print location information", nullptr},
      {Command::Close, "Cl&ose", "Close this window", nullptr},
      {Command::SelectCategory, "&Select Category", "Select a category to view",
       &LocationBrowser::selectCategory},
  };
  for (const Spec& spec : specs) {
    QAction* a =
        makeCommandAction(QString::fromLatin1(spec.text), QString::fromLatin1(spec.tip), this);
    commands_[static_cast<size_t>(spec.command)] = a;
    if (spec.run) connect(a, &QAction::triggered, this, spec.run);
  }
  connect(commandAction(Command::New), &QAction::triggered, this,
          [this] { command(Request::Insert); });
  connect(commandAction(Command::Edit), &QAction::triggered, this,
          [this] { command(Request::Change); });
  connect(commandAction(Command::Delete), &QAction::triggered, this,
          [this] { command(Request::Delete); });
  connect(commandAction(Command::Close), &QAction::triggered, this, &LocationBrowser::reject);
  connect(commandAction(Command::Print), &QAction::triggered, this, [this] {
    // The wizard runs over this window; the list keeps its order and limits.
    if (print_) print_(this);
  });
  commandAction(Command::Query)->setEnabled(false);
  commandAction(Command::Reset)->setEnabled(false);
  // The services are given once, at construction, so these two are settled here. Query, Reset and
  // Print start disabled and are switched later by updateQueryButtons() and setPrintCommand().
  commandAction(Command::GetUrl)->setEnabled(bool(services_.getUrl));
  commandAction(Command::Test)->setEnabled(bool(services_.testLink));
  commandAction(Command::Print)->setEnabled(false);
}

void LocationBrowser::buildToolBar() {
  toolBar_ = new QToolBar(this);
  toolBar_->setObjectName(QStringLiteral("BrowserToolBar"));
  toolBar_->setIconSize(QSize(16, 16));
  toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  // A tool button has a text and tip of its own and does what its command does.
  auto add = [this](Command command, const QString& name, const QString& text, const QString& tip,
                    QStyle::StandardPixmap icon) {
    auto* b = new QToolButton(toolBar_);
    b->setObjectName(QStringLiteral("tool:") + name);
    b->setText(text);
    b->setToolTip(tip);
    b->setStatusTip(tip);
    b->setIcon(style()->standardIcon(icon));
    b->setIconSize(toolBar_->iconSize());
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setAutoRaise(true);
    // Clicking the tool leaves the keyboard focus where it was, so the user can go on moving
    // through the list.
    b->setFocusPolicy(Qt::NoFocus);
    followAction(b, commandAction(command));
    toolBar_->addWidget(b);
  };
  add(Command::Query, QStringLiteral("Query"), QStringLiteral("Query"),
      QStringLiteral("Query the database (show selected records)"),
      QStyle::SP_FileDialogDetailedView);
  add(Command::Reset, QStringLiteral("Reset"), QStringLiteral("Reset"),
      QStringLiteral("Reset the query (show all records)"), QStyle::SP_BrowserReload);
  toolBar_->addSeparator();
  add(Command::Copy, QStringLiteral("Copy"), QStringLiteral("Copy"),
      QStringLiteral("Copy highlighted URL to the clipboard"), QStyle::SP_DialogSaveButton);
  add(Command::Launch, QStringLiteral("Launch"), QStringLiteral("Launch"),
      QStringLiteral("Launch using the default program"), QStyle::SP_ArrowRight);
  toolBar_->addSeparator();
  add(Command::GetUrl, QStringLiteral("GetURL"), QStringLiteral("Get current URL from browser"),
      QStringLiteral("Get current URL from an open browser window"), QStyle::SP_ComputerIcon);
}

QWidget* LocationBrowser::buildActions() {
  auto* group = new QGroupBox(QStringLiteral("Actions"), this);
  group->setObjectName(QStringLiteral("Actions"));
  actionChoice_ = new QComboBox(group);
  actionChoice_->setObjectName(QStringLiteral("ActionChoice"));
  actionChoice_->addItems(actionChoices());
  // The choice here decides what both Copy and Launch work on, from whichever button or menu they
  // are called; a double click ignores it and uses kUrlChoice.
  actionChoice_->setCurrentText(kUrlChoice);
  actionChoice_->setMinimumContentsLength(20);
  actionChoice_->setToolTip(
      QStringLiteral("Select information to \ncopy to the clipboard \nor launch"));
  auto* copy = makeCommandButton(commandAction(Command::Copy), group);
  copy->setObjectName(QStringLiteral("CopyButton"));
  copy->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  auto* launchButton = makeCommandButton(commandAction(Command::Launch), group);
  launchButton->setObjectName(QStringLiteral("LaunchButton"));
  auto* row = new QHBoxLayout(group);
  row->addWidget(actionChoice_);
  row->addWidget(copy);
  row->addWidget(launchButton);
  return group;
}

QLayout* LocationBrowser::buildButtons() {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (Command c : {Command::Query, Command::Reset, Command::New, Command::Edit, Command::Delete,
                    Command::Test, Command::Print, Command::Close}) {
    QPushButton* b = makeCommandButton(commandAction(c), this);
    if (c == Command::Test) b->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
    if (c == Command::Close) b->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    row->addWidget(b);
  }
  return row;
}

std::optional<LocationRecord> LocationBrowser::highlighted() const {
  // A negative row means nothing is highlighted, for example in an empty list. Callers get an
  // empty optional and must test it before they use the record.
  const int row = currentRow(list_);
  if (row < 0) return std::nullopt;
  return model_->record(row);
}

int LocationBrowser::today() {
  // Taken from the session's clock and not from the system directly, so visits and link tests are
  // dated by the same source as the session.
  return dayNumber(session().clock.now().date());
}

void LocationBrowser::tabChanged(int tab) {
  if (tab < 0) return;
  // Adding the one list to another page's layout also changes its parent, which takes it off the
  // old page. A change of parent hides a widget, hence the show() before its visibility is tested
  // below.
  static_cast<QVBoxLayout*>(tabs_->widget(tab)->layout())->addWidget(list_, 1);
  list_->show();
  // A heading order lasts only while its tab is on view; the new tab begins with its own key.
  headingSort_.reset();
  list_->horizontalHeader()->setSortIndicatorShown(false);
  applyOrder();
  if (list_->isVisible()) list_->setFocus();
}

// Rebuilds the order and limits from the members and gives them to the model. Change the members
// first, then call this: with heading column 2 clicked twice, headingSort_ is (2, descending) and
// the field of that column wins over the tab's key; with no heading clicked, the second tab sorts
// by K_Location.
void LocationBrowser::applyOrder() {
  // Read before setOrder(), as the row numbers mean something else afterwards; the record's
  // position is what finds it again.
  const auto current = highlighted();
  const int tab = qMax(0, tabs_->currentIndex());
  const LocationSort sort =
      headingSort_
          ? LocationSort::byField(locationColumns()[static_cast<size_t>(headingSort_->first)].field,
                                  headingSort_->second == Qt::DescendingOrder)
          : LocationSort::byKey(QString::fromLatin1(kTabs[tab].key));
  LocationLimits limits;
  // The category narrows the Category tab only, while the field filter, query and search below
  // hold on all tabs.
  if (tab == CategoryTab) limits.category = category_;
  if (!filterField_.isEmpty()) {
    limits.filterField = filterField_;
    limits.filterValue = filterValue_;
  }
  limits.query = queryFilter_;  // every tab's order
  limits.search = searchText_;
  model_->setOrder(sort, limits);
  updateStatusLine();
  // Asked for after setOrder(), so that the locator is installed for the column the model gives
  // under the new order.
  installSingleKeyLocator(list_, model_->locatorColumn());
  extension_->setFiltered(!filterField_.isEmpty());
  filterNote_->setVisible(!filterField_.isEmpty());
  if (!filterField_.isEmpty()) {
    const int column = columnOfField(filterField_);
    // Validated holds a number, so the note shows the text for it; other fields are shown as they
    // are.
    const QString value = filterField_ == QLatin1String("Validated")
                              ? validationText(filterValue_.toInt())
                              : filterValue_.toString();
    filterNote_->setText(
        QStringLiteral("Showing only the locations whose %1 is \"%2\" (Alt+F12 shows all).")
            .arg(locationColumnExportHeading(column), value));
  }
  highlightPosition(current ? current->position : 0);
}

// Highlights the record, or the first row when it isn't found. If the model is still counting, the
// position is also remembered: asked for 57 before its row is known, row 0 is highlighted and
// highlightWhenCounted_ becomes 57, to be tried again by firstRowsShown or by countingChanged().
// Once found, or when counting is over, the member goes to 0, which means nothing is pending.
void LocationBrowser::highlightPosition(qint64 position) {
  const int row = model_->rowOf(position);
  highlightRow(list_, row >= 0 ? row : 0);
  highlightWhenCounted_ = row < 0 && model_->counting() ? position : 0;
}

void LocationBrowser::countingChanged(bool counting) {
  list_->setStatusTip(counting ? QStringLiteral("Counting\u2026")
                               : QStringLiteral("Browsing Records"));
  updateStatusLine();
  // The tip is shown at once only if the list has the focus; otherwise the message of another
  // control would be overwritten.
  if (list_->window()->focusWidget() == list_) showStatusTip(list_);
  if (counting || !highlightWhenCounted_) return;
  // Unless the user has moved meanwhile, the highlight goes to the record it was on.
  const qint64 position = highlightWhenCounted_;
  // Copied and cleared first, since highlightPosition() writes this member itself.
  highlightWhenCounted_ = 0;
  if (currentRow(list_) <= 0) highlightPosition(position);
  if (list_->currentIndex().isValid()) list_->scrollTo(list_->currentIndex());
}

void LocationBrowser::sortByColumn(int column) {
  Qt::SortOrder order = Qt::AscendingOrder;
  // A first click sorts upwards, a second on the same heading downwards, a third upwards again;
  // another heading starts upwards.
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
  commandAction(Command::Print)->setEnabled(static_cast<bool>(print_));
}

void LocationBrowser::updateQueryButtons() {
  commandAction(Command::Query)->setEnabled(static_cast<bool>(queryAsker_));
  // Reset depends on the text of the query in force, so queryText_ must be set or cleared before
  // this is called.
  commandAction(Command::Reset)->setEnabled(!queryText_.isEmpty());
  updateStatusLine();
}

QWidget* LocationBrowser::buildSearch() {
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("SearchField"));
  search_->setPlaceholderText(QStringLiteral("Search (Ctrl+F)"));
  search_->setClearButtonEnabled(true);
  const QString tip = QStringLiteral(
      "Show only the locations holding every word typed: \"two words\" one after the other, "
      "-word not at all");
  search_->setToolTip(tip);
  search_->setStatusTip(tip);
  // Sends the field's key presses through eventFilter() before the field sees them.
  search_->installEventFilter(this);
  connect(search_, &QLineEdit::textChanged, this, &LocationBrowser::searchChanged);
  // Ctrl+F or a slash jumps to the field from elsewhere in the window. With the focus already in
  // the field a slash is typed as usual, because a line edit claims plain characters ahead of
  // shortcuts.
  for (const QKeySequence& keys : {QKeySequence(QKeySequence::Find), QKeySequence(Qt::Key_Slash)}) {
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, [this] {
      search_->setFocus(Qt::ShortcutFocusReason);
      search_->selectAll();
    });
  }
  return search_;
}

QLayout* LocationBrowser::buildStatusLine() {
  countNote_ = new QLabel(this);
  countNote_->setObjectName(QStringLiteral("CountNote"));
  queryNote_ = new QLabel(this);
  queryNote_->setObjectName(QStringLiteral("QueryNote"));
  // An ignored width keeps a long query from forcing the window wider; updateStatusLine() cuts the
  // text to the room given.
  queryNote_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* reset = new QToolButton(this);
  reset->setObjectName(QStringLiteral("QueryReset"));
  reset->setText(QStringLiteral("Reset"));
  reset->setToolTip(QStringLiteral("Reset the query (show all records)"));
  reset->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
  reset->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  reset->setAutoRaise(true);
  reset->setFocusPolicy(Qt::NoFocus);
  connect(reset, &QToolButton::clicked, this, &LocationBrowser::resetQuery);
  queryReset_ = reset;
  auto* row = new QHBoxLayout;
  row->addWidget(countNote_);
  row->addSpacing(dialogUnits(this, 12));
  row->addWidget(queryNote_, 1);
  row->addWidget(reset);
  return row;
}

void LocationBrowser::updateStatusLine() {
  // The model's signals are connected before buildStatusLine() has made the labels, so an early
  // call has nothing to write to.
  if (!countNote_) return;
  countNote_->setText(model_->countText());
  const bool queried = !queryText_.isEmpty();
  queryNote_->setVisible(queried);
  queryReset_->setVisible(queried);
  if (!queried) return;
  // Cut to the room it has; the whole text in its tip.
  const QString text = QStringLiteral("Query: ") + queryText_;
  // Before the first layout the label's width says little, so at least 120 dialog units are
  // assumed.
  const int room = qMax(queryNote_->width(), dialogUnits(this, 120));
  queryNote_->setText(queryNote_->fontMetrics().elidedText(text, Qt::ElideRight, room));
  queryNote_->setToolTip(text);
}

void LocationBrowser::searchChanged(const QString& text) {
  // A space, or punctuation alone, changes no search.
  const SearchWords words = SearchWords::parse(text);
  const SearchWords before = SearchWords::parse(searchText_);
  // The text is kept even when the words are unchanged, so the next change is compared with what
  // was typed last. Text without a word in it is kept as empty, meaning no search.
  searchText_ = words.isEmpty() ? QString() : text;
  // Going from "map" to "map " gives the same words, and the list isn't read again.
  if (words.wanted == before.wanted && words.excluded == before.excluded) return;
  applyOrder();
}

bool LocationBrowser::eventFilter(QObject* watched, QEvent* event) {
  if (watched == search_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Esc clears the words typed (an empty field leaves Esc to the window); Down and Enter
    // go on to the list.
    if (key == Qt::Key_Escape && !search_->text().isEmpty()) {
      search_->clear();
      // Returning true ends the key press here, so Esc doesn't also close the window and Enter
      // doesn't reach a button.
      return true;
    }
    if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
      list_->setFocus(Qt::OtherFocusReason);
      return true;
    }
  }
  return ProcedureWindow::eventFilter(watched, event);
}

// Asks for an expression, starting from the one in force, and applies it to all tabs. A cancelled
// dialog or an expression that doesn't compile leaves the current query as it was, since text and
// filter are replaced together only after both tests.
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
    messages().show(msg::invalidQuery(q.error->message));
    return;
  }
  // An expression that compiles to an empty filter selects nothing in particular, so it counts as
  // no query and Reset is disabled.
  queryText_ = q.filter.isEmpty() ? QString() : text;
  queryFilter_ = q.filter;
  updateQueryButtons();
  applyOrder();
}

void LocationBrowser::resetQuery() {
  // Nothing to undo, so the list is spared a new read.
  if (queryText_.isEmpty()) return;
  queryText_.clear();
  queryFilter_ = {};
  updateQueryButtons();
  applyOrder();
}

void LocationBrowser::copyToClipboard() {
  const auto r = highlighted();
  if (!r) return;
  session().clipboard.setText(clipboardText(*r, actionChoice_->currentText()));
}

void LocationBrowser::launch() {
  const auto r = highlighted();
  if (!r) return;
  const QString choice = actionChoice_->currentText();
  const auto text = launchText(*r, choice);
  // The text is asked for only to learn whether this choice can be launched;
  // launchAndRecordVisit() gets the record and the choice and not this text.
  if (!text) {
    messages().show(msg::noProgramAssociated(choice));
    return;
  }
  launchAndRecordVisit(model_->locations(), *r, choice, today(), session().launcher, messages());
}

void LocationBrowser::doubleClicked() {
  if (model_->rowCount() == 0) return;
  // The option decides between the two meanings of a double click: any value but kStartUrl opens
  // the form for a change.
  if (program().options.doubleClickAction != kStartUrl) {
    command(Request::Change);
    return;
  }
  const auto r = highlighted();
  if (!r) return;
  // A launch that failed or that the user declined leaves the visit and the frame alone.
  if (!launchAndRecordVisit(model_->locations(), *r, kUrlChoice, today(), session().launcher,
                            messages()))
    return;
  // The host is optional; without one the frame is left as it is.
  if (host_) host_->minimiseFrame();
}

void LocationBrowser::testLink() {
  const auto r = highlighted();
  // The action is disabled without the service, but the call is guarded here as well, along with
  // an empty list.
  if (!r || !services_.testLink) return;
  // The row's icon follows the change notice of the save. A cancelled test
  // leaves the browser open.
  testAndRecord(model_->locations(), r->Location, today(),
                [this](LocationRecord& record) { return services_.testLink(record, this); });
}

// Common path for New, Edit, Delete and the editing double click. Edit and Delete need a
// highlighted record, New works on an empty list too. The form gets a copy of the record, and
// unless it answers completed the list is neither read again nor moved.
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
  // The form's location has the position of the saved record, which a new one gets only by being
  // saved. After a delete there is no record to go to.
  if (request != Request::Delete) highlightPosition(form.location().position);
}

void LocationBrowser::getUrl() {
  // The wizard runs over this window; what it adds reaches the list by the change notice.
  if (services_.getUrl) services_.getUrl(this);
}

void LocationBrowser::selectCategory() {
  // The picker opens on the category now in use. A new choice is kept on other tabs as well and
  // takes effect when the Category tab is next shown.
  CategoryPicker picker(session(), Request::Select, category_, this);
  if (picker.run() != Response::Completed || !picker.selected()) return;
  category_ = picker.selected()->Category;
  if (tabs_->currentIndex() == CategoryTab) applyOrder();
}

void LocationBrowser::addShortcuts(const QStringList& paths) {
  for (const QString& path : paths)
    addDroppedShortcut(path, services_.favorites, model_->locations(), categories_);
}

// Built at the first request and then reused. It holds the same actions as the buttons, so what is
// enabled needs no updating here.
QMenu* LocationBrowser::popupMenu() {
  if (popup_) return popup_;
  popup_ = new QMenu(this);
  auto add = [this](std::initializer_list<Command> commands) {
    for (Command c : commands) popup_->addAction(commandAction(c));
    popup_->addSeparator();
  };
  add({Command::New, Command::Edit, Command::Delete});
  add({Command::Query, Command::Reset});
  add({Command::Copy, Command::Launch, Command::GetUrl});
  add({Command::Test});
  add({Command::Print});
  popup_->addActions(extension_->actions());
  return popup_;
}

void LocationBrowser::showPopup(const QPoint& at) {
  // The list reports the point in viewport coordinates, so mapping from the list itself would be
  // off by the height of the headings.
  popupMenu()->popup(list_->viewport()->mapToGlobal(at));
}

// Puts back the saved column order and widths, and returns false when the widths have still to be
// shared out. A layout counts only under the design it was saved with, because a header state
// describes sections by number and would be applied to the wrong columns after a change of the
// list.
bool LocationBrowser::restoreColumnLayout() {
  IniFile& ini = program().positionIni();
  const QString design = locationListDesign();
  if (ini.value(procedure::BrowseBRENVOLT, kDesignEntry) != design) {
    // A layout saved under another design of the list is dropped, once.
    ini.setValue(procedure::BrowseBRENVOLT, kDesignEntry, design);
    // The emptied entry reads as no layout from now on, until done() saves a new one.
    ini.setValue(procedure::BrowseBRENVOLT, kLayoutEntry, QString());
    return false;
  }
  // The design serves as the default, so a missing entry comes back equal to it and is treated
  // like an empty one.
  const QString layout = ini.value(procedure::BrowseBRENVOLT, kLayoutEntry, design);
  if (layout.isEmpty() || layout == design) return false;
  if (!list_->horizontalHeader()->restoreState(QByteArray::fromBase64(layout.toLatin1())))
    return false;
  // The order comes from the tab, not from a heading clicked in an earlier session.
  list_->horizontalHeader()->setSortIndicatorShown(false);
  return true;
}

void LocationBrowser::shareColumnWidths() {
  // What the first rows hold stands for the list: reading every record for it would hold
  // the window at a million locations.
  const int rows = qMin(model_->rowCount(), static_cast<int>(LocationListModel::kFirstRows));
  const QFontMetrics cells = list_->fontMetrics();
  QHeaderView* header = list_->horizontalHeader();
  // The style's header margin is counted for both sides and added to headings and cells alike: a
  // margin of 4 makes a text of 100 pixels count as 108.
  const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  std::vector<ColumnContent> columns;
  for (int c = 0; c < kLocationColumnCount; ++c) {
    ColumnContent content;
    content.heading = header->fontMetrics().horizontalAdvance(
                          model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) +
                      margin;
    for (int r = 0; r < rows; ++r) {
      const QString text = model_->data(model_->index(r, c), Qt::DisplayRole).toString();
      // Blank cells add nothing, not even the margin, so a column without content can be told from
      // one with short texts.
      if (!text.trimmed().isEmpty())
        content.widest = qMax(content.widest, cells.horizontalAdvance(text) + margin);
    }
    const QString& field = locationColumns()[static_cast<size_t>(c)].field;
    // Marks the two columns that shareWidths() is to treat as the main ones.
    content.main = field == QLatin1String("Location") || field == QLatin1String("Description");
    columns.push_back(content);
  }
  const int available = list_->viewport()->width();
  const std::vector<int> widths = shareWidths(columns, available, cells.averageCharWidth());
  // setColumnWidth() raises sectionResized during the loop; the flag keeps that from being taken
  // for the user's own resizing.
  sharing_ = true;
  for (int c = 0; c < kLocationColumnCount; ++c)
    list_->setColumnWidth(c, widths[static_cast<size_t>(c)]);
  sharing_ = false;
  // With no rows only the headings were measured, so the sharing is repeated when the list first
  // fills.
  shareWhenFilled_ = rows == 0;
}

void LocationBrowser::saveColumnLayout() {
  if (shareWhenFilled_) return;  // never laid out for what the list holds
  program().positionIni().setValue(
      procedure::BrowseBRENVOLT, kLayoutEntry,
      QString::fromLatin1(list_->horizontalHeader()->saveState().toBase64()));
}

void LocationBrowser::done(int result) {
  // Saved whatever the result is, and before the base class ends the window, while the heading
  // still has its state.
  saveColumnLayout();
  ProcedureWindow::done(result);
}

}  // namespace bv
