#pragma once
// "Import": the document to import, its kind and how categories are chosen,
// with the files imported before; "&OK" records the file in the History table
// and BRENVOLT.INI and runs the import. The window only gathers the choices:
// the history rule and the import itself live in the core.
#include "data/FileManager.h"
#include "transfer/ImportHistory.h"
#include "ui/ProcedureWindow.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace bv {

class ImportMainWindow : public ProcedureWindow {
  Q_OBJECT
 public:
  explicit ImportMainWindow(WindowSession& session, QWidget* parent = nullptr);
  ~ImportMainWindow() override;

  QComboBox* fileCombo() const { return file_; }
  QComboBox* categoryList() const { return category_; }
  // A bookmark's folder path as its category, for the two methods that take the document's.
  QCheckBox* folderPathBox() const { return folderPath_; }
  QLabel* categoryPrompt() const { return categoryPrompt_; }
  QPushButton* explorerButton() const { return explorer_; }
  QPushButton* firefoxButton() const { return firefox_; }
  QPushButton* chromiumButton() const { return chromium_; }
  void chooseType(const QString& text);
  void chooseMethod(const QString& text);
  // "&OK": checks the name, records it and runs the import.
  void importNow();
  void browse();
  ImportDialogValues values() const;

 private:
  void refreshLists();
  void followMethod();

  HistoryFile history_;
  CategoriesFile categories_;
  QString workingFolder_;
  QComboBox* file_;
  QButtonGroup* types_;
  QButtonGroup* methods_;
  QLabel* categoryPrompt_;
  QComboBox* category_;
  QCheckBox* folderPath_;
  QPushButton* explorer_;
  QPushButton* firefox_;
  QPushButton* chromium_;
};

}  // namespace bv
