#pragma once
#include <QString>
#include <optional>
#include <vector>

#include "ui/RecordTableModel.h"

class QAbstractItemView;
class QPlainTextEdit;
class QTabWidget;
class QTableView;
class QWidget;

namespace bv {

// Horizontal dialog units (a quarter of the average character width) in pixels.
int dialogUnits(const QWidget* widget, int units);

// A list of whole rows, one selectable at a time, with the status-bar message
// "Browsing Records" and the given column widths in dialog units.
QTableView* makeRecordList(QAbstractItemModel* model, const std::vector<int>& widths,
                           QWidget* parent);

// A record list that is a tab of `sheet` (the sheet's tabs highlighted), with the single-key
// locator on the column `locatorColumn`.
QTableView* makeSheetList(QAbstractItemModel* model, const std::vector<int>& widths,
                          QTabWidget* sheet, const QString& tab, int locatorColumn);

// The highlighted row, or -1.
int currentRow(const QAbstractItemView* view);
// Highlights a row (the first when row is out of range and the list has rows).
void highlightRow(QAbstractItemView* view, int row);

// The highlighted record of a list over a RecordTableModel.
template <class R>
std::optional<R> highlighted(const QAbstractItemView* view, const RecordTableModel<R>& model) {
  const int row = currentRow(view);
  if (row < 0 || row >= model.rowCount()) return std::nullopt;
  return model.record(row);
}

// Re-reads the list and highlights the record at the given position, else
// the highlighted one, else the row where the highlight was.
template <class R>
void reloadKeepingHighlight(QAbstractItemView* view, RecordTableModel<R>& model,
                            qint64 highlightPosition) {
  if (highlightPosition == 0)
    if (auto current = highlighted(view, model)) highlightPosition = current->position;
  const int oldRow = currentRow(view);
  model.reload();
  const int row = model.rowOf(highlightPosition);
  highlightRow(view, row >= 0 ? row : qMin(oldRow, model.rowCount() - 1));
}

// A memo's text exactly as typed (line breaks as "\n", no other conversion),
// and a limit on its length.
QString memoText(const QPlainTextEdit* edit);
void limitMemo(QPlainTextEdit* edit, int maxCharacters);
// A tab `tab` of `sheet` that holds the memo (kept to `maxCharacters`) under its prompt, whose
// letter gives it the focus.
void addMemoTab(QTabWidget* sheet, const QString& tab, const QString& prompt, QPlainTextEdit* memo,
                int maxCharacters);

// A one-line view of a memo for a list column: line breaks as blanks, cut to width.
QString memoColumn(const QString& memo, int width);

}  // namespace bv
