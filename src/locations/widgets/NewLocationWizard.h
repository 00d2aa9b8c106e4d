#pragma once
// `Wizard:NewURL`, "New Location": adds one location in three pages, starting
// from an address that an open web browser shows. Before its first page it
// reads the desktop's windows; with two or more addresses found the first page
// ("PickURL") offers them, otherwise it opens on "General" with the one found
// (or none). "Cancel" closes at once without a question.
#include "data/FileManager.h"
#include "locations/BrowserCapture.h"
#include "locations/widgets/LocationControls.h"
#include "ui/ProcedureWindow.h"
#include "ui/Request.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;

namespace bv {

class DesktopWindows;

class NewLocationWizard : public ProcedureWindow {
  Q_OBJECT
 public:
  enum Page { PickPage, GeneralPage, SiteInfoPage };

  NewLocationWizard(WindowSession& session, DesktopWindows& desktop, QWidget* parent = nullptr);
  ~NewLocationWizard() override;

  // Runs the wizard modally: completed when a location was added.
  Response run();
  Response response() const { return response_; }
  // The location as added (or as the controls stood when the wizard closed).
  const LocationRecord& location() const { return record_; }
  const Capture& captured() const { return capture_; }

  // The page on view, and whether a page is left out.
  Page page() const;
  bool pageHidden(Page p) const { return p == PickPage && pickHidden_; }

  // The buttons' commands.
  void back();
  void next();
  void finish();

  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildPickPage();
  QWidget* buildGeneralPage();
  QWidget* buildSiteInfoPage();
  QLayout* buildButtons();
  void showPage(Page p);
  // The next page on view from `from` in the direction `step` (1 or -1), or -1.
  int neighbour(Page from, int step) const;
  void updateButtons();
  void fillControls(const QString& location, const QString& description);
  void takeControls();
  // The category check: its message when the category does not exist.
  bool categoryChecked();
  // What runs first when a control is accepted: on "General" the category must exist;
  // true when it does (or another page is on view).
  bool controlAccepted();
  void locationAccepted();
  void browseCategories();

  LocationsFile locations_;
  CategoriesFile categories_;
  Capture capture_;
  LocationRecord record_;
  Response response_ = Response::None;
  bool pickHidden_ = false;
  bool categoryRefused_ = false;

  QStackedWidget* pages_ = nullptr;
  QTreeWidget* pickList_ = nullptr;
  GeneralControls general_;
  QPlainTextEdit* siteInfo_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* finish_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace bv
