#pragma once
#include "ui/ProcedureWindow.h"

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;

namespace bv {

// The program's help: HTML pages shipped in the program's resources, with a
// "Contents" tab (the table of contents) and an "Index" tab (keywords).
class HelpWindow : public ProcedureWindow {
  Q_OBJECT
 public:
  enum Page { Contents, Index };

  explicit HelpWindow(WindowSession& session, QWidget* parent = nullptr);

  // Opens the help at its contents or its index, or brings the open help forward there.
  static HelpWindow* showHelp(WindowSession& session, Page page, QWidget* frame);
  // Shows a page by its file name (and anchor), e.g. "options.html#password".
  void showTopic(const QString& topic);
  void showPage(Page page);

  QTabWidget* tabs() const { return tabs_; }
  QTreeWidget* contents() const { return contents_; }
  QListWidget* index() const { return index_; }
  QTextBrowser* browser() const { return browser_; }

 private:
  void loadContents();
  void loadIndex();
  void filterIndex(const QString& text);

  QTabWidget* tabs_;
  QTreeWidget* contents_;
  QLineEdit* indexFilter_;
  QListWidget* index_;
  QTextBrowser* browser_;
};

}  // namespace bv
