#pragma once
// The list extension of the locations list: filter the list by the value of a
// cell and clear the filter, the column properties, print and preview, export
// of the list to CSV and its graph; reached by the popup menu and, while the
// list has the focus, by Alt+F11 (filter), Alt+F12 (clear the filter), Ctrl+P
// (print; Alt+R is the browser's "&Reset") and Alt+M (the extension's menu). Sorting by a clicked
// heading is the browser's, as it decides the order.
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <vector>

class QAction;
class QMenu;
class QPrinter;
class QTableView;

namespace bv {

class LocationListModel;
class Program;
class WindowSession;

class LocationListExtension : public QObject {
  Q_OBJECT
 public:
  LocationListExtension(WindowSession& session, QTableView* view, LocationListModel* model);

  // The extension's entries, for the list's popup menu.
  QList<QAction*> actions() const;
  QAction* action(const char* name) const;
  // Shows that a filter applies (enables "clear").
  void setFiltered(bool filtered);

  // The columns on view, in the order they are shown.
  std::vector<int> visibleColumns() const;
  // Draws the list on the printer, page after page.
  void print(QPrinter& printer);
  // Writes the list to a CSV file; false (with the message shown) when it failed.
  bool exportTo(const QString& path);

 signals:
  // Filter the list to the locations whose field holds this value / show all again.
  void filterRequested(const QString& field, const QVariant& value);
  void filterCleared();

 private:
  QAction* add(const QString& text, const char* name, const QKeySequence& key);
  void filterOnCell();
  void editColumns();
  void printPreview();
  void exportList();
  void showGraph();
  void showMenu();

  WindowSession& session_;
  Program& program_;
  QTableView* view_;
  LocationListModel* model_;
  QList<QAction*> actions_;
  QMenu* menu_ = nullptr;
};

}  // namespace bv
