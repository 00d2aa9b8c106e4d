#pragma once
// `BrowseBRENVOLT`, "Browse Locations": every location in one of five orders
// (the tabs) or by a clicked heading, limited to one category on the
// "Category" tab, with the row actions (copy, launch, double-click, dropped
// shortcuts, drag), the location form and the list extension.
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>

#include "data/FileManager.h"
#include "locations/LocationOrder.h"
#include "locations/LocationServices.h"
#include "ui/ProcedureWindow.h"
#include "ui/QueryAsker.h"
#include "ui/Request.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolBar;

namespace bv {

class LocationListExtension;
class LocationListModel;
class MdiHost;

class LocationBrowser : public ProcedureWindow {
  Q_OBJECT
 public:
  // host: the frame, which is minimised after a double-click launch (none: nothing is minimised).
  LocationBrowser(WindowSession& session, LocationServices services, MdiHost* host,
                  QWidget* parent = nullptr);
  ~LocationBrowser() override;

  // The tabs, in order.
  enum Tab { DescriptionTab, LocationTab, CategoryTab, RatingTab, KeywordTab };

  // The commands. Each is one action, with the text and tip of its button, that its button,
  // its tool button and its popup entry share: what it does and whether it is enabled.
  // "Get current URL from browser" has no button, "&Select Category" no tool button and no
  // popup entry.
  enum class Command {
    Query,
    Reset,
    New,
    Edit,
    Delete,
    Copy,
    Launch,
    GetUrl,
    Test,
    Print,
    Close,
    SelectCategory,
  };
  QAction* commandAction(Command command) const { return commands_[static_cast<size_t>(command)]; }

  QTableView* list() const { return list_; }
  LocationListModel* model() const { return model_; }
  QTabWidget* tabs() const { return tabs_; }
  // The search field above the list, and the status line below it: the count and the
  // applied query.
  QLineEdit* searchField() const { return search_; }
  QLabel* countNote() const { return countNote_; }
  QLabel* queryNote() const { return queryNote_; }
  QComboBox* actionChoice() const { return actionChoice_; }
  LocationListExtension* extension() const { return extension_; }
  // The category the "Category" tab shows.
  const QString& category() const { return category_; }
  // The highlighted location, or nullopt.
  std::optional<LocationRecord> highlighted() const;
  // The popup menu a right-click opens.
  QMenu* popupMenu();

  // The query dialog "&Query" opens; without one "&Query" stays disabled.
  void setQueryAsker(QueryAsker asker);
  // The applied query's expression; empty when none is.
  const QString& queryText() const { return queryText_; }
  // What "&Print" starts (the report wizard, over this window); without it "&Print" stays
  // disabled.
  void setPrintCommand(std::function<void(QWidget* over)> print);

  // What the commands do.
  void query();
  void resetQuery();
  void copyToClipboard();
  void launch();
  void doubleClicked();
  // "&Test": tests the highlighted location and records a passed or failed result.
  void testLink();
  void selectCategory();
  // Get URL: the new-location wizard.
  void getUrl();
  void command(Request request);
  // Adds the Internet shortcut files as locations (a drop on the list).
  void addShortcuts(const QStringList& paths);
  // Orders by a column (a clicked heading); the same column again turns the order round.
  void sortByColumn(int column);

  void done(int result) override;

 protected:
  // A first open shares the columns once the list has its width; the query's text is cut
  // again to the room it has.
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildCommands();
  void buildToolBar();
  QWidget* buildActions();
  QLayout* buildButtons();
  void tabChanged(int tab);
  // Reads the list in the current order and limits, keeping the highlighted record.
  void applyOrder();
  void highlightPosition(qint64 position);
  // The list's status while its full order is built ("Counting…"), and the record to highlight
  // once it is in place when the first rows did not hold it.
  void countingChanged(bool counting);
  // False when no layout was saved (a first open).
  bool restoreColumnLayout();
  void saveColumnLayout();
  void showPopup(const QPoint& at);
  void updateQueryButtons();
  QWidget* buildSearch();
  QLayout* buildStatusLine();
  // The list narrowed to the locations holding every word typed.
  void searchChanged(const QString& text);
  void updateStatusLine();
  // On a first open: the columns share the list's width by what the first rows hold.
  void shareColumnWidths();
  bool eventFilter(QObject* watched, QEvent* event) override;
  int today();

  LocationServices services_;
  MdiHost* host_;
  CategoriesFile categories_;
  LocationListModel* model_ = nullptr;
  LocationListExtension* extension_ = nullptr;
  QTableView* list_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QComboBox* actionChoice_ = nullptr;
  QLabel* filterNote_ = nullptr;
  QLineEdit* search_ = nullptr;
  QLabel* countNote_ = nullptr;
  QLabel* queryNote_ = nullptr;
  QWidget* queryReset_ = nullptr;
  QString searchText_;
  bool shareWidths_ = false;  // the columns are to be shared when the window shows
  // Shared over an empty list (the first use, before an import): shared again when it first
  // has rows, unless the user has sized a column meanwhile; not kept as the user's layout.
  bool shareWhenFilled_ = false;
  bool sharing_ = false;  // the columns are being sized by shareColumnWidths()
  QToolBar* toolBar_ = nullptr;
  std::array<QAction*, static_cast<size_t>(Command::SelectCategory) + 1> commands_{};
  QMenu* popup_ = nullptr;
  QString category_;
  std::optional<std::pair<int, Qt::SortOrder>> headingSort_;
  qint64 highlightWhenCounted_ = 0;
  QString filterField_;
  QVariant filterValue_;
  QueryAsker queryAsker_;
  std::function<void(QWidget*)> print_;
  QString queryText_;
  Filter queryFilter_;
};

}  // namespace bv
