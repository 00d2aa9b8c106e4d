/*
 * Builds the table lists and memo tabs that windows share, and reads or moves the highlight in a
 * list. A sheet list is a record list added to a tab widget and given the tab highlighter and
 * single-key locator. The highlight is the view's current index, so what highlightRow sets is what
 * currentRow reads back. Memo text passes through memoText, which the length limit also uses, so
 * line breaks count as one character each.
 */
#include "ui/ListViews.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include "data/Text.h"
#include "ui/SingleKeyLocator.h"
#include "ui/TabHighlighter.h"

namespace bv {

// Multiplies before dividing, so the fraction is dropped only once: 10 units at an average width
// of 7 pixels give 70 / 4 = 17.
int dialogUnits(const QWidget* widget, int units) {
  return units * widget->fontMetrics().averageCharWidth() / 4;
}

QTableView* makeRecordList(QAbstractItemModel* model, const std::vector<int>& widths,
                           QWidget* parent) {
  auto* view = new QTableView(parent);
  // The model goes in before the column widths are set, because the header has no sections to size
  // without it.
  view->setModel(model);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setTabKeyNavigation(false);
  view->verticalHeader()->hide();
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
  view->horizontalHeader()->setHighlightSections(false);
  // Headings stand at the left, where the text of a wide column begins.
  view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  view->setWordWrap(false);
  view->setStatusTip(QStringLiteral("Browsing Records"));
  // A column is never narrower than its heading.
  QHeaderView* header = view->horizontalHeader();
  const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  // The position in `widths` is the column number; columns beyond its end keep the default width.
  for (size_t i = 0; i < widths.size(); ++i) {
    const int column = static_cast<int>(i);
    const QString heading = model->headerData(column, Qt::Horizontal).toString();
    view->setColumnWidth(column, qMax(dialogUnits(view, widths[i]),
                                      header->fontMetrics().horizontalAdvance(heading) + margins));
  }
  return view;
}

QTableView* makeSheetList(QAbstractItemModel* model, const std::vector<int>& widths,
                          QTabWidget* sheet, const QString& tab, int locatorColumn) {
  QTableView* list = makeRecordList(model, widths, sheet);
  sheet->addTab(list, tab);
  installTabHighlighter(sheet);
  installSingleKeyLocator(list, locatorColumn);
  return list;
}

int currentRow(const QAbstractItemView* view) {
  const QModelIndex i = view->currentIndex();
  return i.isValid() ? i.row() : -1;
}

// A row of -1, as currentRow gives for no highlight, falls to row 0; an empty list is left alone.
void highlightRow(QAbstractItemView* view, int row) {
  QAbstractItemModel* model = view->model();
  if (!model || model->rowCount() == 0) return;
  if (row < 0 || row >= model->rowCount()) row = 0;
  const QModelIndex index = model->index(row, 0);
  view->selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view->scrollTo(index);
}

QString memoText(const QPlainTextEdit* edit) {
  // toPlainText would also turn no-break spaces into ordinary ones; the raw text needs only its
  // separators replaced.
  QString text = edit->document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return text;
}

void limitMemo(QPlainTextEdit* edit, int maxCharacters) {
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, maxCharacters] {
    const QString text = memoText(edit);
    if (text.size() <= maxCharacters) return;
    // Take back what went past the limit, keeping the cursor where it was.
    QTextCursor cursor = edit->textCursor();
    const int at = qMin(cursor.position(), maxCharacters);
    // Without the block, setPlainText would emit textChanged again and re-enter this handler.
    const QSignalBlocker block(edit);
    edit->setPlainText(cutToWidth(text, maxCharacters));
    cursor = edit->textCursor();
    cursor.setPosition(at);
    edit->setTextCursor(cursor);
  });
}

void addMemoTab(QTabWidget* sheet, const QString& tab, const QString& prompt, QPlainTextEdit* memo,
                int maxCharacters) {
  auto* page = new QWidget(sheet);
  // The page becomes the memo's parent, so the memo is deleted along with its tab.
  memo->setParent(page);
  limitMemo(memo, maxCharacters);
  auto* label = new QLabel(prompt, page);
  label->setBuddy(memo);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(label);
  layout->addWidget(memo);
  sheet->addTab(page, tab);
}

// Each replacement is one character for one, so the cut width still holds afterwards; "\r\n"
// becomes two blanks.
QString memoColumn(const QString& memo, int width) {
  QString line = cutToWidth(memo, width);
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  line.replace(QLatin1Char('\r'), QLatin1Char(' '));
  line.replace(QLatin1Char('\t'), QLatin1Char(' '));
  return line;
}

}  // namespace bv
