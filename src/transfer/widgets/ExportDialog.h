#pragma once
// `Export`: the export dialog. The user picks the file (typed, from the
// previously exported files or through "&Browse"), the type, all categories or
// one, the order and the two additions; "&OK" remembers the file in History and
// the choices in BRENVOLT.INI, runs the export in its process window and offers
// to open the result. The dialog stays open for further exports.
#include "transfer/ExportSettings.h"
#include "ui/ProcedureWindow.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace bv {

class ExportDialog : public ProcedureWindow {
  Q_OBJECT
 public:
  explicit ExportDialog(WindowSession& session, QWidget* parent = nullptr);

  // The values as the controls hold them.
  ExportSettings settings() const;

  QComboBox* fileCombo() const { return file_; }
  QPushButton* browseButton() const { return browse_; }
  // 0 "HTML - Table" … 4 "Comma-Delimited", 5 "JSON Lines (all fields)"
  QRadioButton* typeButton(int i) const;
  QRadioButton* allButton() const { return all_; }
  QRadioButton* selectedButton() const { return selected_; }
  QComboBox* categoryList() const { return category_; }
  QLabel* categoryPrompt() const { return categoryPrompt_; }
  QRadioButton* descriptionButton() const { return description_; }
  QCheckBox* siteInfoBox() const { return siteInfo_; }
  QCheckBox* ratingBox() const { return rating_; }
  QCheckBox* passwordsBox() const { return passwords_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* helpButton() const { return help_; }

  // The file combo's text accepted: the extension rule, then it is the export file name.
  void acceptFileName();
  // "&OK": one export run (or the message that a file name is needed).
  void exportNow();
  void showHelp();

 protected:
  bool event(QEvent* e) override;

 private:
  void loadHistory();
  void loadCategories();
  void showCategoryChoice();
  void browse();

  // First of the members: the controls exist (events come in while they are made).
  bool ready_ = false;
  QString workingFolder_;
  QString fileName_;  // the export file name, as last accepted
  QComboBox* file_;
  QPushButton* browse_;
  QButtonGroup* types_;
  QRadioButton* all_;
  QRadioButton* selected_;
  QLabel* categoryPrompt_;
  QComboBox* category_;
  QRadioButton* location_;
  QRadioButton* description_;
  QCheckBox* siteInfo_;
  QCheckBox* rating_;
  QCheckBox* passwords_;
  QPushButton* ok_;
  QPushButton* help_;
};

}  // namespace bv
