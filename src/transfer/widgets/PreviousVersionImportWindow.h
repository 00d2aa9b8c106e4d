#pragma once
// "Import from Brenvolt Database": names the previous version's location
// table (a file URL_L.TPS) and copies its locations (ImportURLProcess).
#include "ui/ProcedureWindow.h"

class QLineEdit;

namespace bv {

class PreviousVersionImportWindow : public ProcedureWindow {
  Q_OBJECT
 public:
  explicit PreviousVersionImportWindow(WindowSession& session, QWidget* parent = nullptr);
  QLineEdit* fileEntry() const { return file_; }
  // "&OK": refuses a name without URL_L.TPS, else runs the copy.
  void importNow();

 private:
  void browse();
  QString workingFolder_;
  QLineEdit* file_;
};

// ImportURLProcess: the copy behind its process window; the number of locations added.
int runPreviousVersionImport(WindowSession& session, const QString& fileName, QWidget* parent);

}  // namespace bv
