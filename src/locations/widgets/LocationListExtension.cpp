#include "locations/widgets/LocationListExtension.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableView>

#include "data/Program.h"
#include "data/StandardMessages.h"
#include "locations/LocationColumns.h"
#include "locations/LocationCsv.h"
#include "locations/widgets/ListColumnsDialog.h"
#include "locations/widgets/LocationGraph.h"
#include "locations/widgets/LocationListModel.h"
#include "ui/FileDialogs.h"
#include "ui/ProcedureNames.h"
#include "ui/WindowSession.h"

namespace bv {

LocationListExtension::LocationListExtension(WindowSession& session, QTableView* view,
                                             LocationListModel* model)
    : QObject(view), session_(session), program_(session.program), view_(view), model_(model) {
  connect(add(QStringLiteral("&Filter on this value"), "FilterOnValue",
              QKeySequence(Qt::ALT | Qt::Key_F11)),
          &QAction::triggered, this, &LocationListExtension::filterOnCell);
  QAction* clear =
      add(QStringLiteral("C&lear the filter"), "ClearFilter", QKeySequence(Qt::ALT | Qt::Key_F12));
  // Nothing is filtered at the start; setFiltered() switches this on and off later.
  clear->setEnabled(false);
  connect(clear, &QAction::triggered, this, &LocationListExtension::filterCleared);
  connect(add(QStringLiteral("Colu&mn properties..."), "ColumnProperties", {}), &QAction::triggered,
          this, &LocationListExtension::editColumns);
  // Ctrl+P, not Alt+R: Alt+R is the browser's "&Reset".
  connect(
      add(QStringLiteral("P&rint the list..."), "PrintList", QKeySequence(Qt::CTRL | Qt::Key_P)),
      &QAction::triggered, this, &LocationListExtension::printPreview);
  connect(add(QStringLiteral("E&xport the list..."), "ExportList", {}), &QAction::triggered, this,
          &LocationListExtension::exportList);
  connect(add(QStringLiteral("&Graph of the list..."), "GraphList", {}), &QAction::triggered, this,
          &LocationListExtension::showGraph);
  menu_ = new QMenu(view_);
  menu_->addActions(actions_);
  // Alt+M opens the extension's own menu at the highlighted row.
  auto* menuKey = new QAction(this);
  menuKey->setObjectName(QStringLiteral("ListMenu"));
  menuKey->setShortcut(QKeySequence(Qt::ALT | Qt::Key_M));
  // A widget shortcut fires only while the view itself has the focus, so the same keys stay free
  // elsewhere in the window. It works only because the action is also added to the view.
  menuKey->setShortcutContext(Qt::WidgetShortcut);
  view_->addAction(menuKey);
  connect(menuKey, &QAction::triggered, this, &LocationListExtension::showMenu);
}

QAction* LocationListExtension::add(const QString& text, const char* name,
                                    const QKeySequence& key) {
  auto* a = new QAction(text, this);
  a->setObjectName(QString::fromLatin1(name));
  // An action without a key is not added to the view; it is reached through actions_, from which
  // the menu is filled.
  if (!key.isEmpty()) {
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetShortcut);
    view_->addAction(a);
  }
  actions_ << a;
  return a;
}

QList<QAction*> LocationListExtension::actions() const {
  return actions_;
}

// Looks the action up by the object name given in add(), and returns null for an unknown name.
QAction* LocationListExtension::action(const char* name) const {
  for (QAction* a : actions_)
    if (a->objectName() == QLatin1String(name)) return a;
  return nullptr;
}

// Relies on the name "ClearFilter" set in the constructor: the result is used without a null
// check, so both places must change together.
void LocationListExtension::setFiltered(bool filtered) {
  action("ClearFilter")->setEnabled(filtered);
}

// Walks the header by position on screen but returns model column numbers. If column 2 was dragged
// to the front of columns 0, 1, 2 and column 1 is hidden, the result is 2, 0.
std::vector<int> LocationListExtension::visibleColumns() const {
  std::vector<int> columns;
  const QHeaderView* header = view_->horizontalHeader();
  for (int visual = 0; visual < header->count(); ++visual) {
    const int logical = header->logicalIndex(visual);
    if (!header->isSectionHidden(logical)) columns.push_back(logical);
  }
  return columns;
}

void LocationListExtension::filterOnCell() {
  const QModelIndex current = view_->currentIndex();
  if (!current.isValid()) return;
  // The row may have no record, for instance when it was deleted after the snapshot; then no
  // filter is requested.
  auto r = model_->record(current.row());
  if (!r) return;
  const QString field = locationColumns()[static_cast<size_t>(current.column())].field;
  emit filterRequested(field, locationFieldValue(*r, field));
}

void LocationListExtension::editColumns() {
  ListColumnsDialog dialog(session_, view_->horizontalHeader(), view_->window());
  dialog.exec();
}

void LocationListExtension::print(QPrinter& printer) {
  QPainter p(&printer);
  // The painter is inactive when the printer could not be started, and nothing is drawn.
  if (!p.isActive()) return;
  const std::vector<int> columns = visibleColumns();
  const QRect page = p.viewport();
  QFont font = p.font();
  font.setPointSizeF(8);
  p.setFont(font);
  const QFontMetrics fm = p.fontMetrics();
  // A quarter of the text height is added as line spacing, in whole units: a height of 50 gives
  // 62.
  const int rowHeight = fm.height() * 5 / 4;
  // Widths in the proportions of the list's columns, across the page.
  const QHeaderView* header = view_->horizontalHeader();
  // Each column gets its share of the page: sections of 100 and 300 on a page 8000 wide become
  // 2000 and 6000. The lower bound of 1.0 keeps the division defined when the total is 0.
  double total = 0;
  for (int c : columns) total += header->sectionSize(c);
  std::vector<int> widths;
  for (int c : columns)
    widths.push_back(
        static_cast<int>(page.width() * header->sectionSize(c) / std::max(1.0, total)));
  const int rows = model_->rowCount();
  int pageNumber = 0;
  // Starting at the page's bottom makes the first row fail the space test below, which draws the
  // first heading without a special case.
  int y = page.height();
  // Starts a page at the top and leaves y below the ruled line, where the next row goes. It must
  // put the plain font back, since the rows are drawn with the same painter.
  auto heading = [&] {
    ++pageNumber;
    y = 0;
    QFont bold = font;
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(QRect(0, y, page.width(), rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Browse Locations"));
    p.drawText(QRect(0, y, page.width(), rowHeight), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Page %1").arg(pageNumber));
    y += rowHeight * 3 / 2;
    int x = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
      p.drawText(
          QRect(x + 2, y, widths[i] - 4, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
          fm.elidedText(locationColumnExportHeading(columns[i]), Qt::ElideRight, widths[i] - 4));
      x += widths[i];
    }
    y += rowHeight;
    p.drawLine(0, y, page.width(), y);
    p.setFont(font);
  };
  for (int row = 0; row < rows; ++row) {
    if (y + rowHeight > page.height()) {
      // The printer already begins on a fresh page, so only later headings ask for a new one;
      // otherwise a blank sheet would come first.
      if (pageNumber > 0) printer.newPage();
      heading();
    }
    // A row without a record is skipped without moving y, so it leaves no gap on paper.
    auto r = model_->record(row);
    if (!r) continue;
    int x = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
      p.drawText(
          QRect(x + 2, y, widths[i] - 4, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
          fm.elidedText(locationColumnExportText(*r, columns[i]), Qt::ElideRight, widths[i] - 4));
      x += widths[i];
    }
    y += rowHeight;
  }
  // An empty list still gives one page with its heading.
  if (pageNumber == 0) heading();
}

void LocationListExtension::printPreview() {
  // The printer is declared before the preview, which holds a pointer to it, and so outlives it.
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintPreviewDialog preview(&printer, view_->window());
  preview.setWindowTitle(QStringLiteral("Print Preview"));
  // The preview may ask for painting again, after a change of page setup for example, so print()
  // works out its layout afresh each time.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { print(*p); });
  preview.exec();
}

bool LocationListExtension::exportTo(const QString& path) {
  if (!model_->order()) return false;
  QString error;
  if (writeLocationsCsv(*model_->order(), visibleColumns(), path, &error)) return true;
  session_.messages.show(msg::listNotExported(path, error));
  return false;
}

void LocationListExtension::exportList() {
  const QString path = session_.fileDialogs.browse(
      view_->window(), {procedure::BrowseBRENVOLT, QStringLiteral("Export the List"),
                        QStringLiteral("Comma-separated values (*.csv)"),
                        QStringLiteral("locations.csv"), FileUse::Write});
  if (!path.isEmpty()) exportTo(path);
}

void LocationListExtension::showGraph() {
  if (!model_->order()) return;
  LocationGraph graph(session_, *model_->order(), view_->window());
  graph.exec();
}

void LocationListExtension::showMenu() {
  // The menu opens under the current cell, or at the list's top left corner when there is no
  // current cell or it has no area. popup() returns at once, so the menu has to be a lasting
  // object.
  const QModelIndex current = view_->currentIndex();
  const QRect cell = current.isValid() ? view_->visualRect(current) : QRect();
  menu_->popup(view_->viewport()->mapToGlobal(cell.isValid() ? cell.bottomLeft() : QPoint(0, 0)));
}

}  // namespace bv
