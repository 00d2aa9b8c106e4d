#pragma once
#include "ui/ProcedureWindow.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace bv {

// `Setup`: "Options", the four user options. The tray, protection and
// double-click controls act on the program's options at once; "&OK" stores all
// four in one batch, "Cancel" reads the stored ones back.
//
// The password is stored only as a hash, so the entry starts empty; while a
// password is stored its placeholder says so. Left untouched, the stored hash
// is kept; text typed into it becomes the new password; emptying the entry
// after editing it removes the password.
class OptionsDialog : public ProcedureWindow {
  Q_OBJECT
 public:
  explicit OptionsDialog(WindowSession& session, QWidget* parent = nullptr);
  ~OptionsDialog() override;

  // Runs the dialog modally over the parent.
  static void runSetup(WindowSession& session, QWidget* parent = nullptr);

  QTabWidget* tabs() const { return tabs_; }
  QCheckBox* noTray() const { return noTray_; }
  QCheckBox* secure() const { return secure_; }
  QLineEdit* password() const { return password_; }
  QRadioButton* startUrl() const { return startUrl_; }
  QRadioButton* editRecord() const { return editRecord_; }

 private:
  void store();
  void updatePlaceholder();

  QTabWidget* tabs_;
  QCheckBox* noTray_;
  QCheckBox* secure_;
  QLineEdit* password_;
  QRadioButton* startUrl_;
  QRadioButton* editRecord_;
  bool passwordEdited_ = false;
  bool passwordStored_ = false;
};

}  // namespace bv
