#pragma once
// "Backup and Restore": the program's own backup, for when the configured
// backup program is not installed. "Back Up" writes one backup file of the
// data and the INI files; "Restore" reads one back after a question and then
// ends the program, whose open tables and INI copies are those of the data it
// replaced. Both run as jobs in the process window.
#include <functional>

#include "ui/ProcedureWindow.h"

class QPushButton;

namespace bv {

class BackupWindow : public ProcedureWindow {
  Q_OBJECT
 public:
  // `endProgram` is called after a restore has put the backup's data in place.
  BackupWindow(WindowSession& session, std::function<void()> endProgram, QWidget* parent = nullptr);

  QPushButton* backUpButton() const { return backUp_; }
  QPushButton* restoreButton() const { return restore_; }

  // The two runs, given the file (the buttons ask for it first); whether it was done.
  bool backUpTo(const QString& file);
  bool restoreFrom(const QString& file);

 private:
  std::function<void()> endProgram_;
  QPushButton* backUp_;
  QPushButton* restore_;
};

}  // namespace bv
